#include "record_io/namelist.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "record_io/fatal_error.h"
#include "record_io/number_format.h"

namespace record_io {
namespace {

// Character classes are plain ASCII: a byte above 127 is never a letter,
// whatever the locale, and no <cctype> call ever sees a negative char.
bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
char to_upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A name inside a group: a letter, then letters, digits or underscores.
bool is_name_char(char c) {
  return is_letter(c) || is_digit(c) || c == '_';
}
// A word passed over while looking for a group start also takes dollar
// signs, so "X$CARD" is one word and starts nothing.
bool is_word_char(char c) {
  return is_name_char(c) || c == '$';
}
bool ends_group(char c) {
  return c == '/' || c == '&' || c == '$';
}
// What may follow a value: a separator, a comment or the group end.
bool ends_value(char c) {
  return is_blank(c) || c == ',' || c == '!' || ends_group(c);
}

bool same_name(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return to_upper(x) == to_upper(y); });
}

std::string upper(std::string_view name) {
  std::string text(name);
  std::transform(text.begin(), text.end(), text.begin(), to_upper);
  return text;
}

// Digit strings are accumulated up to this bound and no further: anything
// above it is out of every range we compare against, and the arithmetic
// can never overflow however many digits a record holds.
constexpr long long kSaturation = 1LL << 40;

long long saturating_value(std::string_view digits) {
  long long value = 0;
  for (const char c : digits) value = std::min(value * 10 + (c - '0'), kSaturation);
  return value;
}

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

// Reads one group from a record reader. The reader never looks past the
// record that ends the group, so the next read of the same source starts
// with the record after it.
class NamelistParser {
 public:
  NamelistParser(RecordSource& in, const NamelistGroup& group, RecordWriter& out)
      : in_(in), group_(group), out_(out) {}

  void read() {
    find_group_start();
    read_items();
  }

 private:
  // The cursor: the current record and a position in it. Before the first
  // record is read the record is empty, which reads as a record end.
  bool at_record_end() const { return position_ >= record_.size(); }
  char peek() const { return record_[position_]; }
  void skip_rest_of_record() { position_ = record_.size(); }
  bool next_record() {
    if (!in_.next_record()) return false;
    record_ = in_.record();
    position_ = 0;
    return true;
  }
  template <typename Predicate>
  std::string_view take_while(Predicate predicate) {
    const std::size_t start = position_;
    while (!at_record_end() && predicate(peek())) ++position_;
    return record_.substr(start, position_ - start);
  }
  void skip_blanks_in_record() { take_while(is_blank); }

  // Passes over blanks, tabs, record ends and comments (and commas when
  // asked); false at end of input.
  bool skip_separators(bool commas) {
    for (;;) {
      if (at_record_end()) {
        if (!next_record()) return false;
        continue;
      }
      const char c = peek();
      if (is_blank(c) || (commas && c == ',')) {
        ++position_;
      } else if (c == '!') {
        skip_rest_of_record();
      } else {
        return true;
      }
    }
  }

  void find_group_start() {
    for (;;) {
      if (at_record_end()) {
        if (!next_record())
          fail_at_end("no group &" + upper(group_.name) + " before the end of input");
        continue;
      }
      const char c = peek();
      if (is_blank(c) || c == ',' || c == '=') {
        ++position_;
      } else if (is_letter(c)) {
        take_while(is_word_char);
      } else if (c == '?') {
        ++position_;
        write_namelist(out_, group_);
      } else if (c == '&' || c == '$') {
        ++position_;
        skip_blanks_in_record();
        const std::string_view name =
            !at_record_end() && is_letter(peek()) ? take_while(is_word_char) : std::string_view();
        // Another group's name has been passed over as a word; its items
        // are passed over by the same looking rules.
        if (same_name(name, group_.name)) return;
      } else {
        skip_rest_of_record();
      }
    }
  }

  void read_items() {
    for (;;) {
      if (!skip_separators(true)) fail_before_group_end();
      const char c = peek();
      if (ends_group(c)) {
        // The rest of this record is not read: the reader moves on by records.
        skip_rest_of_record();
        return;
      }
      if (c == '?') {
        ++position_;
        write_namelist(out_, group_);
      } else if (is_letter(c)) {
        read_item();
      } else {
        fail("a variable name was expected", token_here());
      }
    }
  }

  // The elements that one item fills: [first, end) as 0-based indices,
  // `next` the one the next value goes to.
  struct ItemTarget {
    const NamelistVariable& variable;
    std::size_t first;
    std::size_t end;
    std::size_t next;
  };

  void read_item() {
    const std::string_view name = take_while(is_name_char);
    const NamelistVariable* variable = find_variable(name);
    if (variable == nullptr) fail("not a variable of group &" + upper(group_.name), name);
    // From here on the record may change: only the group's own name is kept.
    ItemTarget target{*variable, 0, variable->elements.size(), 0};
    if (!skip_separators(false)) fail_before_group_end();
    if (peek() == '(') {
      read_subscript(target);
      if (!skip_separators(false)) fail_before_group_end();
    }
    if (peek() != '=') fail("\"=\" was expected after " + upper(variable->name), token_here());
    ++position_;
    read_values(target);
  }

  const NamelistVariable* find_variable(std::string_view name) const {
    for (const NamelistVariable& variable : group_.variables) {
      if (same_name(name, variable.name)) return &variable;
    }
    return nullptr;
  }

  // "(k)" selects elements k to the last, "(a:b)" elements a to b; the
  // subscript stands on one record.
  void read_subscript(ItemTarget& target) {
    const std::size_t open = position_;
    ++position_;
    const long long low = read_subscript_bound();
    long long high = low;
    const bool range = !at_record_end() && peek() == ':';
    if (range) {
      ++position_;
      high = read_subscript_bound();
    }
    if (at_record_end() || peek() != ')') fail("\")\" was expected in a subscript", token_here());
    ++position_;
    const std::string name = upper(target.variable.name);
    const std::string written = name + std::string(record_.substr(open, position_ - open));
    const auto size = static_cast<long long>(target.variable.elements.size());
    if (low < 1 || low > size || high < 1 || high > size) {
      fail("subscript outside " + name + "(1:" + std::to_string(size) + ")", written);
    }
    if (low > high) fail("empty subscript range", written);
    target.first = target.next = static_cast<std::size_t>(low - 1);
    if (range) target.end = static_cast<std::size_t>(high);
  }

  // An optionally signed integer between blanks; its magnitude saturates.
  long long read_subscript_bound() {
    skip_blanks_in_record();
    bool negative = false;
    if (!at_record_end() && (peek() == '+' || peek() == '-')) {
      negative = peek() == '-';
      ++position_;
    }
    const std::string_view digits = take_while(is_digit);
    if (digits.empty()) fail("a subscript must be an integer", token_here());
    skip_blanks_in_record();
    const long long value = saturating_value(digits);
    return negative ? -value : value;
  }

  // Values are separated by commas, blanks or record ends; a comma with no
  // value before it since "=" or the previous comma is a null value, which
  // keeps its element.
  void read_values(ItemTarget& target) {
    const std::string name = upper(target.variable.name);
    bool any_value = false;
    bool after_comma = true;  // "=" opens the list as a comma would
    for (;;) {
      if (!skip_separators(false)) fail_before_group_end();
      const char c = peek();
      if (c == ',') {
        if (after_comma) {
          store(target, 1, nullptr, record_.substr(position_, 1));
          any_value = true;
        }
        ++position_;
        after_comma = true;
      } else if (is_digit(c) || c == '+' || c == '-' || c == '.') {
        read_value(target);
        any_value = true;
        after_comma = false;
      } else if (c == '\'' || c == '"') {
        const std::size_t close = record_.find(c, position_ + 1);
        const std::size_t length = close == std::string_view::npos ? close : close + 1 - position_;
        fail("a quoted string is not an integer value", record_.substr(position_, length));
      } else if (is_letter(c) || c == '?' || ends_group(c)) {
        // The next item, a "?" or the group end; the list must not be empty.
        if (any_value) return;
        fail("a value was expected after " + name + "=", token_here());
      } else {
        fail("character out of place in the values of " + name, token_here());
      }
    }
  }

  // One value: "c", "r*c" or "r*" (r null values).
  void read_value(ItemTarget& target) {
    const std::string_view token = take_while([](char c) { return !ends_value(c); });
    long long count = 1;
    std::string_view constant = token;
    const std::size_t star = token.find('*');
    if (star != std::string_view::npos) {
      const std::string_view repeat = token.substr(0, star);
      if (!all_digits(repeat)) fail("not an integer constant", token);
      count = saturating_value(repeat);
      if (count == 0) fail("a repeat count must be positive", token);
      constant = token.substr(star + 1);
      if (constant.empty()) {
        store(target, count, nullptr, token);
        return;
      }
    }
    const std::int32_t value = parse_constant(constant, token);
    store(target, count, &value, token);
  }

  std::int32_t parse_constant(std::string_view constant, std::string_view token) const {
    bool negative = false;
    std::string_view digits = constant;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
      negative = digits.front() == '-';
      digits.remove_prefix(1);
    }
    if (!all_digits(digits)) fail("not an integer constant", token);
    const long long magnitude = saturating_value(digits);
    const long long value = negative ? -magnitude : magnitude;
    if (value < -2147483648LL || value > 2147483647LL) {
      fail("integer outside the 32-bit range", token);
    }
    return static_cast<std::int32_t>(value);
  }

  // Sets the next `count` elements to *value, or passes over them for null
  // values, after checking that the item holds them.
  void store(ItemTarget& target, long long count, const std::int32_t* value,
             std::string_view token) const {
    if (count > static_cast<long long>(target.end - target.next)) {
      std::string detail = "too many values for ";
      detail += upper(target.variable.name);
      if (target.variable.elements.size() > 1) {
        detail += "(" + std::to_string(target.first + 1) + ":" + std::to_string(target.end) + ")";
      }
      fail(detail, token);
    }
    const auto n = static_cast<std::size_t>(count);
    if (value != nullptr) {
      std::fill_n(target.variable.elements.begin() + static_cast<std::ptrdiff_t>(target.next), n,
                  *value);
    }
    target.next += n;
  }

  // The text from the current position to the next separator, at least one
  // byte, for quoting what could not be read.
  std::string_view token_here() const {
    if (at_record_end()) return {};
    std::size_t stop = position_ + 1;
    while (stop < record_.size() && !is_blank(record_[stop]) && record_[stop] != ',') ++stop;
    return record_.substr(position_, stop - position_);
  }

  [[noreturn]] void fail(const std::string& detail, std::string_view field) const {
    throw FatalError::namelist(in_.stream_name(), in_.record_number(), detail, field);
  }
  [[noreturn]] void fail_at_end(const std::string& detail) const {
    throw FatalError::end_of_file(in_.stream_name(), in_.record_number(), detail);
  }
  [[noreturn]] void fail_before_group_end() const {
    fail_at_end("end of input before the end of group &" + upper(group_.name));
  }

  RecordSource& in_;
  const NamelistGroup& group_;
  RecordWriter& out_;
  std::string_view record_;
  std::size_t position_ = 0;
};

// Appends the values of one variable: single values as I12, runs of equal
// consecutive elements as " r*value", separated by commas.
void append_values(std::string& line, std::span<const std::int32_t> elements) {
  for (std::size_t i = 0; i < elements.size();) {
    std::size_t run = 1;
    while (i + run < elements.size() && elements[i + run] == elements[i]) ++run;
    if (i > 0) line += ',';
    char field[12];
    format_integer(elements[i], field);
    const std::string_view text(field, sizeof field);
    if (run >= 2) {
      line += ' ';
      line += std::to_string(run);
      line += '*';
      line += text.substr(text.find_first_not_of(' '));
    } else {
      line += text;
    }
    i += run;
  }
}

}  // namespace

void read_namelist(RecordSource& in, const NamelistGroup& group, RecordWriter& out) {
  NamelistParser(in, group, out).read();
}

void write_namelist(RecordWriter& out, const NamelistGroup& group) {
  std::string opening = " &";
  opening += upper(group.name);
  out.put_record(opening);
  for (std::size_t v = 0; v < group.variables.size(); ++v) {
    const NamelistVariable& variable = group.variables[v];
    std::string line = " ";
    line += upper(variable.name);
    // Name and padding together reach the next multiple of 8 above the name's length.
    line.append(8 - variable.name.size() % 8, ' ');
    line += '=';
    append_values(line, variable.elements);
    if (v + 1 < group.variables.size()) line += ',';
    out.put_record(line);
  }
  out.put_record(" /");
}

}  // namespace record_io
