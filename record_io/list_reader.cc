/*
 * Converts each value that a ListScanner cuts from the records into the caller's variable for its
 * target. read_list starts the scanner, then takes values until every target has been reached or a
 * slash comes. store picks the conversion by the target's kind. list_integer and list_real check
 * the text before the shared parsers see it. A failed conversion throws through reject, which
 * names the one-based item.
 */
#include "record_io/list_reader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "record_io/fatal_error.h"
#include "record_io/list_scanner.h"
#include "record_io/number_parse.h"

namespace record_io {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The F and E inputs read a field without digits as zero; a list value
// must have a digit in its mantissa ("E5", "+" and "." are not numbers).
bool has_mantissa_digit(std::string_view text) {
  std::size_t i = 0;
  // After an optional sign, only digits and points are passed over: "+.5" succeeds at '5', while
  // ".E5" stops at 'E' and fails.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  for (; i < text.size() && (is_digit(text[i]) || text[i] == '.'); ++i) {
    if (is_digit(text[i])) return true;
  }
  return false;
}

std::string item_name(std::size_t index) {
  // Items are counted from one for the message, so index 0 reads "list item 1".
  return "list item " + std::to_string(index + 1);
}

[[noreturn]] void reject(const RecordSource& in, const ListValue& value, std::size_t index,
                         std::string_view what) {
  throw FatalError::conversion(in.stream_name(), value.record,
                               item_name(index) + ": " + std::string(what), value.written);
}

// Character assignment: the value's characters, then blanks; a longer
// value keeps its first characters.
void store_text(std::string_view text, std::span<char> variable) {
  const std::size_t count = std::min(text.size(), variable.size());
  if (count > 0) std::memcpy(variable.data(), text.data(), count);
  // Blanks fill from the first uncopied position, so "Smith" in six characters copies five and
  // adds one blank.
  std::fill(variable.begin() + static_cast<std::ptrdiff_t>(count), variable.end(), ' ');
}

void store(const RecordSource& in, const ListValue& value, const Target& target,
           std::size_t index) {
  switch (target.kind()) {
    case Target::Kind::text:
      store_text(value.text, target.text());
      return;
    case Target::Kind::integer: {
      // Quoted values are refused before conversion, so '12' never reaches list_integer.
      if (value.quoted) reject(in, value, index, "a character value for an integer");
      const auto integer = list_integer(value.text);
      if (!integer) reject(in, value, index, "not an integer");
      target.integer() = *integer;
      return;
    }
    case Target::Kind::real: {
      if (value.quoted) reject(in, value, index, "a character value for a real number");
      const auto real = list_real(value.text);
      if (!real) reject(in, value, index, "not a real number");
      target.real() = *real;
      return;
    }
    case Target::Kind::logical: {
      if (value.quoted) reject(in, value, index, "a character value for a logical");
      const auto logical = list_logical(value.text);
      if (!logical) reject(in, value, index, "not a logical value");
      target.logical() = *logical;
      return;
    }
  }
}

}  // namespace

std::optional<std::int32_t> list_integer(std::string_view text) {
  // Only signs and digits may appear, so "1.5" and "1E3" are nullopt before parse_integer is
  // called.
  if (!has_mantissa_digit(text) || text.find_first_not_of("+-0123456789") != text.npos) {
    return std::nullopt;
  }
  return parse_integer(text);
}

std::optional<double> list_real(std::string_view text) {
  // A blank inside the value refuses it before parse_real reads it.
  if (!has_mantissa_digit(text) || text.find(' ') != text.npos) return std::nullopt;
  return parse_real(text, 0);
}

std::optional<bool> list_logical(std::string_view text) {
  return parse_logical(text);
}

ReadResult read_list(RecordSource& in, std::span<const Target> targets, EndOfInput end) {
  ListScanner scanner(in);
  // False here means end of input before the first record where the caller allowed it; a later end
  // inside next() is fatal.
  if (!scanner.start(end)) return ReadResult::end_of_input;
  std::size_t next = 0;
  while (next < targets.size()) {
    const ListValue value = scanner.next();
    if (value.form == ListValue::Form::slash) break;
    // Copies beyond the last variable are not read.
    const auto left = static_cast<long>(targets.size() - next);
    // For "3*7" with two variables left, count is 2, next reaches the end and the third copy is
    // never read.
    const auto count = static_cast<std::size_t>(std::min(value.repeat, left));
    // Null values store nothing, yet count still advances next past the variables they keep.
    if (value.form == ListValue::Form::constant) {
      for (std::size_t i = 0; i < count; ++i) store(in, value, targets[next + i], next + i);
    }
    next += count;
  }
  return ReadResult::done;
}

}  // namespace record_io
