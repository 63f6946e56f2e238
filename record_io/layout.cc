#include "record_io/layout.h"

#include <cctype>

#include "record_io/detail/layout_plan.h"
#include "record_io/detail/layout_walk.h"
#include "record_io/fatal_error.h"

namespace record_io {

namespace {

// Beyond this many fields a layout keeps to the general walk: the plan
// would cost more memory than it saves time.
inline constexpr std::size_t kMaxPlannedFields = 256;

// Recursive-descent compiler over the layout text. Blanks outside literals
// are insignificant, so every read of the next significant character skips
// them first.
class LayoutCompiler {
 public:
  explicit LayoutCompiler(std::string_view text) : text_(text) {}

  void compile(std::vector<Item>& items, std::size_t& reversion_point) {
    skip_blanks();
    if (at_end() || text_[pos_] != '(') fail("a layout must begin with \"(\"");
    ++pos_;
    parse_list(items, 0, reversion_point);
  }

 private:
  [[noreturn]] void fail(const std::string& why) const {
    throw FatalError::layout(why, text_.substr(std::min(pos_, text_.size())));
  }

  bool at_end() const { return pos_ >= text_.size(); }

  void skip_blanks() {
    while (!at_end() && text_[pos_] == ' ') ++pos_;
  }

  char peek() {
    skip_blanks();
    return at_end() ? '\0'
                    : static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
  }

  bool peek_digit() { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }

  // An unsigned number; blanks between its digits are insignificant too.
  std::int32_t number(const char* what) {
    if (!peek_digit()) fail(std::string("missing ") + what);
    std::int32_t value = 0;
    while (peek_digit()) {
      value = value * 10 + (text_[pos_] - '0');
      if (value > kMaxLayoutNumber) fail(std::string(what) + " too large");
      ++pos_;
    }
    return value;
  }

  void add(std::vector<Item>& items, Item item, long multiplier) {
    steps_ += multiplier * (item.is_data() ? item.repeat : 1);
    if (steps_ > kMaxLayoutSteps) fail("layout too long");
    items.push_back(std::move(item));
  }

  std::string literal(char quote) {
    std::string text;
    ++pos_;  // opening quote
    for (;;) {
      if (at_end()) fail("unterminated literal");
      const char c = text_[pos_++];
      if (c == quote) {
        if (!at_end() && text_[pos_] == quote) {
          text += quote;
          ++pos_;
          continue;
        }
        return text;
      }
      text += c;
    }
  }

  // Items up to the ")" that closes the list opened just before pos_.
  // Commas separate items; around a slash they may be left out.
  void parse_list(std::vector<Item>& items, int depth, std::size_t& reversion_point,
                  long multiplier = 1) {
    enum class Last { open, item, slash, comma } last = Last::open;
    for (;;) {
      const char c = peek();
      if (c == '\0') fail("unmatched parenthesis");
      if (c == ')') {
        if (last == Last::comma) fail("item expected");
        ++pos_;
        return;
      }
      if (c == '/') {
        ++pos_;
        add(items, Item(ItemKind::slash), multiplier);
        last = Last::slash;
      } else if (c == ',') {
        if (last != Last::item && last != Last::slash) fail("item expected");
        ++pos_;
        last = Last::comma;
      } else {
        if (last == Last::item) fail("\",\" expected");
        parse_item(items, depth, reversion_point, multiplier);
        last = Last::item;
      }
    }
  }

  void parse_item(std::vector<Item>& items, int depth, std::size_t& reversion_point,
                  long multiplier) {
    const std::size_t item_start = pos_;
    std::int32_t count = 0;
    const bool counted = peek_digit();
    if (counted) count = number("repeat count");
    const char c = peek();
    if (c == '\'' || c == '"') {
      if (counted) fail("a literal takes no repeat count");
      Item item(ItemKind::literal);
      item.literal = literal(text_[pos_]);
      add(items, std::move(item), multiplier);
      return;
    }
    if (c == 'X') {
      ++pos_;
      if (!counted) fail("missing count before X");
      Item item(ItemKind::skip);
      item.width = count;
      add(items, std::move(item), multiplier);
      return;
    }
    if (counted && count == 0) {
      pos_ = item_start;
      fail("a repeat count must be at least 1");
    }
    const std::int32_t repeat = counted ? count : 1;
    if (c == '(') {
      if (depth + 1 >= kMaxGroupDepth) fail("groups nested too deeply");
      if (multiplier * repeat > kMaxLayoutSteps) fail("layout too long");
      ++pos_;
      const std::size_t begin = items.size();
      if (depth == 0) reversion_point = begin;
      Item open(ItemKind::group_begin);
      open.repeat = repeat;
      add(items, std::move(open), multiplier);
      std::size_t unused = 0;
      parse_list(items, depth + 1, unused, multiplier * repeat);
      Item close(ItemKind::group_end);
      close.partner = static_cast<std::int32_t>(begin);
      items[begin].partner = static_cast<std::int32_t>(items.size());
      add(items, std::move(close), multiplier * repeat);
      return;
    }
    if (c == 'T') {
      if (counted) fail("T takes no repeat count");
      ++pos_;
      Item item(ItemKind::tab);
      item.width = number("column after T");
      if (item.width == 0) fail("T column must be at least 1");
      add(items, std::move(item), multiplier);
      return;
    }
    Item item(ItemKind::text_field);
    switch (c) {
      case 'A':
        item.kind = ItemKind::text_field;
        break;
      case 'I':
        item.kind = ItemKind::integer_field;
        break;
      case 'F':
        item.kind = ItemKind::fixed_field;
        break;
      case 'D':
        item.kind = ItemKind::exponent_field;
        break;
      case 'L':
        item.kind = ItemKind::logical_field;
        break;
      default:
        fail("unrecognised descriptor");
    }
    ++pos_;
    item.repeat = repeat;
    item.width = number("field width");
    if (item.width == 0) fail("field width must be at least 1");
    if (item.kind == ItemKind::fixed_field || item.kind == ItemKind::exponent_field) {
      if (peek() != '.') fail("missing \".d\"");
      ++pos_;
      item.digits = number("digits after \".\"");
    }
    add(items, std::move(item), multiplier);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  long steps_ = 0;
};

// The fields of a layout without slash or group, placed column by column
// as one pass of the walk would place them; empty for any other layout.
std::vector<detail::FieldPlace> plan_single_record(const std::vector<Item>& items) {
  std::vector<detail::FieldPlace> fields;
  std::size_t column = 0;
  for (std::size_t index = 0; index < items.size(); ++index) {
    const Item& item = items[index];
    switch (item.kind) {
      case ItemKind::literal:
        column += item.literal.size();
        break;
      case ItemKind::skip:
        column += static_cast<std::size_t>(item.width);
        break;
      case ItemKind::tab:
        column = static_cast<std::size_t>(item.width) - 1;
        break;
      case ItemKind::slash:
      case ItemKind::group_begin:
      case ItemKind::group_end:
        return {};
      default:
        if (fields.size() + static_cast<std::size_t>(item.repeat) > kMaxPlannedFields) return {};
        for (std::int32_t r = 0; r < item.repeat; ++r) {
          fields.push_back(detail::FieldPlace{static_cast<std::uint32_t>(index), column});
          column += static_cast<std::size_t>(item.width);
        }
        break;
    }
  }
  return fields;
}

}  // namespace

std::string describe(const Item& item) {
  static constexpr std::string_view kLetters = "AIFD";
  const char letter = item.kind == ItemKind::logical_field ? 'L'
                      : item.is_data() ? kLetters[static_cast<std::size_t>(item.kind)]
                                       : '?';
  std::string name(1, letter);
  name += std::to_string(item.width);
  if (item.kind == ItemKind::fixed_field || item.kind == ItemKind::exponent_field) {
    name += '.' + std::to_string(item.digits);
  }
  return name;
}

bool accepts(const Item& item, ItemType type) {
  switch (item.kind) {
    case ItemKind::text_field:
      return type == ItemType::text;
    case ItemKind::integer_field:
      return type == ItemType::integer;
    case ItemKind::fixed_field:
    case ItemKind::exponent_field:
      return type == ItemType::real;
    case ItemKind::logical_field:
      return type == ItemType::logical;
    default:
      return false;
  }
}

Layout compile_layout(std::string_view text) {
  Layout layout;
  layout.text_ = std::string(text);
  LayoutCompiler compiler(text);
  compiler.compile(layout.items_, layout.reversion_point_);
  auto plan = std::make_shared<detail::LayoutPlan>();
  plan->single_record_fields = plan_single_record(layout.items_);
  layout.plan_ = std::move(plan);
  return layout;
}

const Item* detail::LayoutWalk::next() {
  const std::vector<Item>& items = layout_.items();
  if (data_remaining_ > 0) {
    --data_remaining_;
    return &items[position_ - 1];
  }
  while (position_ < items.size()) {
    const Item& item = items[position_++];
    switch (item.kind) {
      case ItemKind::group_begin:
        frames_[depth_++] = Frame{position_, item.repeat};
        break;
      case ItemKind::group_end: {
        Frame& top = frames_[depth_ - 1];
        if (--top.remaining > 0) {
          position_ = top.begin;
        } else {
          --depth_;
        }
        break;
      }
      default:
        if (item.is_data()) data_remaining_ = item.repeat - 1;
        return &item;
    }
  }
  return nullptr;
}

void detail::LayoutWalk::revert() {
  position_ = layout_.reversion_point();
  depth_ = 0;
  data_remaining_ = 0;
}

}  // namespace record_io
