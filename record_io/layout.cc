/*
 * Compiles layout text into a flat vector of items and walks it. A recursive-descent compiler
 * reads the text once and turns each descriptor into an Item. It links each group_begin to its
 * group_end through their partner indices, counts the expanded steps of one pass against
 * kMaxLayoutSteps, and notes the last outer group as the reversion point. compile_layout then
 * stores a plan of field columns, which is non-empty only for a flat layout of fixed-width fields.
 * LayoutWalk hands out the items one at a time, repeating data descriptors and groups with a stack
 * of frames, and revert restarts it at the reversion point.
 */
#include "record_io/layout.h"

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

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

  // Blanks may stand before the "("; parsing stops at the ")" that matches it, so any text after
  // that is never read.
  void compile(std::vector<Item>& items, std::size_t& reversion_point) {
    skip_blanks();
    if (at_end() || text_[pos_] != '(') fail("a layout must begin with \"(\"");
    ++pos_;
    parse_list(items, 0, reversion_point);
  }

 private:
  // pos_ is clamped to the text size before substr; FatalError::layout cuts the quoted rest to
  // kQuotedTextLength.
  [[noreturn]] void fail(const std::string& why) const {
    throw FatalError::layout(why, text_.substr(std::min(pos_, text_.size())));
  }

  bool at_end() const { return pos_ >= text_.size(); }

  void skip_blanks() {
    while (!at_end() && text_[pos_] == ' ') ++pos_;
  }

  // The upper-casing lets descriptors be written in either case; '\0' stands for the end of the
  // text, which parse_list reports as an unmatched parenthesis.
  char peek() {
    skip_blanks();
    return at_end() ? '\0'
                    : static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
  }

  bool peek_digit() { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }

  // An unsigned number; blanks between its digits are insignificant too.
  std::int32_t number(const char* what) {
    if (!peek_digit()) fail(std::string("missing ") + what);
    // The limit is checked after each digit, so "40000" fails as too large at its fifth digit.
    // Each peek skips blanks, so "1 2" reads as 12.
    std::int32_t value = 0;
    while (peek_digit()) {
      value = value * 10 + (text_[pos_] - '0');
      if (value > kMaxLayoutNumber) fail(std::string(what) + " too large");
      ++pos_;
    }
    return value;
  }

  void add(std::vector<Item>& items, Item item, long multiplier) {
    // Counts the items of one pass with every repeat expanded, because multiplier is the product
    // of the enclosing group repeats. In "(3(2I5,'x'))" the group_begin adds 1, 2I5 adds 3*2, the
    // literal 3 and the group_end 3, which makes 13 in all.
    steps_ += multiplier * (item.is_data() ? item.repeat : 1);
    if (steps_ > kMaxLayoutSteps) fail("layout too long");
    items.push_back(std::move(item));
  }

  // Entered with pos_ on the opening quote. It reads raw characters, so blanks inside are kept,
  // and a doubled quote stands for one, as 'it''s' gives it's.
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
    // last records what came before. This makes two items without a comma fail, and also a leading
    // comma, a doubled comma and a comma before ")". An empty list "()" is accepted.
    enum class Last { open, item, slash, comma } last = Last::open;
    for (;;) {
      const char c = peek();
      if (c == '\0') fail("unmatched parenthesis");
      if (c == ')') {
        if (last == Last::comma) fail("item expected");
        ++pos_;
        return;
      }
      if (c == '/' || c == ':') {
        ++pos_;
        add(items, Item(c == '/' ? ItemKind::slash : ItemKind::colon), multiplier);
        last = Last::slash;
      } else if (c == ',') {
        if (last != Last::item && last != Last::slash) fail("item expected");
        ++pos_;
        last = Last::comma;
      } else {
        if (last == Last::item) fail("\",\" expected");
        // A scale factor may stand right before the next item: "1PE12.5".
        last = parse_item(items, depth, reversion_point, multiplier) ? Last::slash : Last::item;
      }
    }
  }

  // Returns true for a scale factor, after which the comma may be left out.
  bool parse_item(std::vector<Item>& items, int depth, std::size_t& reversion_point,
                  long multiplier) {
    const std::size_t item_start = pos_;
    std::int32_t count = 0;
    char c = peek();
    if (c == '+' || c == '-') {
      // Only a scale factor is signed: "-1P".
      ++pos_;
      Item item(ItemKind::scale);
      item.width = number("scale factor");
      if (c == '-') item.width = -item.width;
      if (peek() != 'P') fail("\"P\" expected after a signed scale factor");
      ++pos_;
      add(items, std::move(item), multiplier);
      return true;
    }
    const bool counted = peek_digit();
    if (counted) count = number("repeat count");
    c = peek();
    if (c == '\'' || c == '"') {
      if (counted) fail("a literal takes no repeat count");
      Item item(ItemKind::literal);
      item.literal = literal(text_[pos_]);
      add(items, std::move(item), multiplier);
      return false;
    }
    // A zero count passes here: "0X" skips nothing and "0P" sets scale zero, while H and the forms
    // below reject a count of 0.
    if (c == 'X' || c == 'P') {
      ++pos_;
      if (!counted) fail(c == 'X' ? "missing count before X" : "missing scale factor before P");
      Item item(c == 'X' ? ItemKind::skip : ItemKind::scale);
      item.width = count;
      add(items, std::move(item), multiplier);
      return c == 'P';
    }
    if (c == 'H') {
      // nH: the n characters after the H, blanks included, are the text.
      if (!counted || count == 0) fail("missing count before H");
      // The count is taken raw after the H, blanks included, so "5Hab cd" gives "ab cd"; pos_ is
      // at most the text size here, so the subtraction cannot wrap.
      ++pos_;
      if (text_.size() - pos_ < static_cast<std::size_t>(count)) {
        fail("the literal runs past the end of the layout");
      }
      Item item(ItemKind::literal);
      item.literal = std::string(text_.substr(pos_, static_cast<std::size_t>(count)));
      pos_ += static_cast<std::size_t>(count);
      add(items, std::move(item), multiplier);
      return false;
    }
    if (counted && count == 0) {
      // pos_ goes back so that the quoted text starts at the count, as in "0I5".
      pos_ = item_start;
      fail("a repeat count must be at least 1");
    }
    const std::int32_t repeat = counted ? count : 1;
    if (c == '(') {
      // Nesting stops below kMaxGroupDepth levels, and the product of repeats is checked before
      // recursing, so the multiplier passed down never exceeds kMaxLayoutSteps.
      if (depth + 1 >= kMaxGroupDepth) fail("groups nested too deeply");
      if (multiplier * repeat > kMaxLayoutSteps) fail("layout too long");
      ++pos_;
      const std::size_t begin = items.size();
      // Each outer group overwrites this and nested lists write to unused, so in
      // "(I5,2(F8.2),3(A4))" it ends at 4, the index of the second group_begin.
      if (depth == 0) reversion_point = begin;
      Item open(ItemKind::group_begin);
      open.repeat = repeat;
      add(items, std::move(open), multiplier);
      std::size_t unused = 0;
      parse_list(items, depth + 1, unused, multiplier * repeat);
      Item close(ItemKind::group_end);
      close.partner = static_cast<std::int32_t>(begin);
      // The group_begin's partner is the index the group_end is about to take; the group_end
      // counts once per repetition, hence multiplier * repeat.
      items[begin].partner = static_cast<std::int32_t>(items.size());
      add(items, std::move(close), multiplier * repeat);
      return false;
    }
    const std::size_t letter_at = pos_;
    ++pos_;
    const char next = peek();
    if (const auto control = control_item(c, next)) {
      if (counted) fail("an edit mode or position takes no repeat count");
      Item item = *control;
      // A count before T, TL, TR or a mode fails, as in "2T5". T needs a column of at least 1,
      // which keeps the n - 1 in plan_single_record from wrapping; TL and TR accept 0.
      if (item.kind == ItemKind::tab || item.kind == ItemKind::tab_left ||
          item.kind == ItemKind::tab_right) {
        if (item.kind != ItemKind::tab) ++pos_;  // the L or R
        item.width = number("column after T");
        if (item.kind == ItemKind::tab && item.width == 0) fail("T column must be at least 1");
      } else if (item.kind != ItemKind::sign_mode || next == 'P' || next == 'S') {
        ++pos_;  // the second letter
      }
      add(items, std::move(item), multiplier);
      return false;
    }
    Item item(ItemKind::text_field);
    // Any letter not handled above fails here; a B that is not followed by N or Z arrives here as
    // the binary form.
    switch (c) {
      case 'A':
        item.kind = ItemKind::text_field;
        break;
      case 'I':
        item.kind = ItemKind::integer_field;
        break;
      case 'B':
        item.kind = ItemKind::binary_field;
        break;
      case 'O':
        item.kind = ItemKind::octal_field;
        break;
      case 'Z':
        item.kind = ItemKind::hex_field;
        break;
      case 'F':
        item.kind = ItemKind::fixed_field;
        break;
      case 'D':
        item.kind = ItemKind::exponent_field;
        break;
      case 'E':
        // ES and EN are told apart from E by the next letter, which is consumed only for them.
        item.kind = next == 'S'   ? ItemKind::scientific_field
                    : next == 'N' ? ItemKind::engineering_field
                                  : ItemKind::e_field;
        if (item.kind != ItemKind::e_field) ++pos_;
        break;
      case 'G':
        item.kind = ItemKind::general_field;
        break;
      case 'L':
        item.kind = ItemKind::logical_field;
        break;
      default:
        pos_ = letter_at;
        fail("unrecognised descriptor");
    }
    item.repeat = repeat;
    item.width = number("field width");
    // Width 0 passes only for I, B, O, Z and F, as in "F0.2".
    if (item.width == 0 && !minimal_width_allowed(item.kind)) {
      fail("field width must be at least 1");
    }
    switch (item.kind) {
      case ItemKind::integer_field:
      case ItemKind::binary_field:
      case ItemKind::octal_field:
      case ItemKind::hex_field:
        // -1 marks a missing .m, which describe leaves out, unlike an explicit .0; with width 0,
        // any m is accepted.
        item.digits = -1;
        if (peek() == '.') {
          ++pos_;
          item.digits = number("digits after \".\"");
          if (item.width > 0 && item.digits > item.width) fail("more digits than the width");
        }
        break;
      case ItemKind::text_field:
      case ItemKind::logical_field:
        break;
      default:  // the real forms
        // Every real form needs ".d". An E after the digits counts as exponent digits only for E,
        // ES, EN and G, so "F10.3E2" fails at the E with "\",\" expected".
        if (peek() != '.') fail("missing \".d\"");
        ++pos_;
        item.digits = number("digits after \".\"");
        if (takes_exponent_digits(item.kind) && peek() == 'E') {
          ++pos_;
          item.exponent_digits = number("exponent digits after \"E\"");
          if (item.exponent_digits == 0) fail("exponent digits must be at least 1");
        }
        break;
    }
    add(items, std::move(item), multiplier);
    return false;
  }

  // The item a letter (and the one after it) begins when it is no data
  // descriptor: T, TL, TR, S, SP, SS, BN, BZ, RN, RC, RU, RD, RZ.
  static std::optional<Item> control_item(char c, char next) {
    const auto with_mode = [](ItemKind kind, std::uint8_t mode) {
      Item item(kind);
      item.mode = mode;
      return item;
    };
    // T always gives a tab and S always a sign mode, so neither letter can begin a data
    // descriptor; B and R give a control item only when a mode letter follows.
    switch (c) {
      case 'T':
        return Item(next == 'L'   ? ItemKind::tab_left
                    : next == 'R' ? ItemKind::tab_right
                                  : ItemKind::tab);
      case 'S':
        return with_mode(ItemKind::sign_mode,
                         static_cast<std::uint8_t>(next == 'P'   ? SignMode::plus
                                                   : next == 'S' ? SignMode::suppress
                                                                 : SignMode::processor));
      case 'B':
        if (next == 'N' || next == 'Z') {
          return with_mode(
              ItemKind::blank_mode,
              static_cast<std::uint8_t>(next == 'Z' ? BlankMode::zero : BlankMode::null));
        }
        return std::nullopt;
      case 'R': {
        static constexpr std::string_view kModes = "NCUDZ";
        // The letter's index in "NCUDZ" is its Rounding value: N gives nearest_even (0), and so on
        // up to Z, which gives toward_zero (4).
        const std::size_t mode = kModes.find(next);
        if (next == '\0' || mode == std::string_view::npos) return std::nullopt;
        return with_mode(ItemKind::round_mode, static_cast<std::uint8_t>(mode));
      }
      default:
        return std::nullopt;
    }
  }

  static bool minimal_width_allowed(ItemKind kind) {
    switch (kind) {
      case ItemKind::integer_field:
      case ItemKind::binary_field:
      case ItemKind::octal_field:
      case ItemKind::hex_field:
      case ItemKind::fixed_field:
        return true;
      default:
        return false;
    }
  }

  static bool takes_exponent_digits(ItemKind kind) {
    return kind == ItemKind::e_field || kind == ItemKind::scientific_field ||
           kind == ItemKind::engineering_field || kind == ItemKind::general_field;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  long steps_ = 0;
};

// The fields of a layout without slash or group, placed column by column
// as one pass of the walk would place them; empty for any other layout.
std::vector<detail::FieldPlace> plan_single_record(const std::vector<Item>& items) {
  std::vector<detail::FieldPlace> fields;
  // Columns count from 0, so Tn sets column n - 1. In "(1X,'ab',T10,2I5)" the X gives column 1,
  // the literal 3 and T10 9, and the two I5 fields sit at 9 and 14.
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
      case ItemKind::tab_left: {
        const auto count = static_cast<std::size_t>(item.width);
        column = column > count ? column - count : 0;
        break;
      }
      case ItemKind::tab_right:
        column += static_cast<std::size_t>(item.width);
        break;
      // A mode or a colon needs the walk, and so does a field whose width
      // depends on its value.
      case ItemKind::slash:
      case ItemKind::group_begin:
      case ItemKind::group_end:
      case ItemKind::colon:
      case ItemKind::scale:
      case ItemKind::sign_mode:
      case ItemKind::blank_mode:
      case ItemKind::round_mode:
        return {};
      default:
        // With width 0, the column of every later field would depend on a value; with more than
        // kMaxPlannedFields fields, the layout is left to the walk.
        if (item.width == 0) return {};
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

namespace {

// The letters of a descriptor; a literal, so that g++'s -O3 sees no
// string assignment to warn about.
std::string_view descriptor_letters(ItemKind kind) {
  switch (kind) {
    case ItemKind::text_field:
      return "A";
    case ItemKind::integer_field:
      return "I";
    case ItemKind::binary_field:
      return "B";
    case ItemKind::octal_field:
      return "O";
    case ItemKind::hex_field:
      return "Z";
    case ItemKind::logical_field:
      return "L";
    case ItemKind::fixed_field:
      return "F";
    case ItemKind::exponent_field:
      return "D";
    case ItemKind::e_field:
      return "E";
    case ItemKind::scientific_field:
      return "ES";
    case ItemKind::engineering_field:
      return "EN";
    case ItemKind::general_field:
      return "G";
    default:
      return "?";
  }
}

}  // namespace

std::string describe(const Item& item) {
  const ItemKind kind = item.kind;
  const bool integer = kind == ItemKind::integer_field || kind == ItemKind::binary_field ||
                       kind == ItemKind::octal_field || kind == ItemKind::hex_field;
  // The real forms take .d and, for some, Ee.
  const bool real = kind == ItemKind::fixed_field || kind == ItemKind::exponent_field ||
                    kind == ItemKind::e_field || kind == ItemKind::scientific_field ||
                    kind == ItemKind::engineering_field || kind == ItemKind::general_field;
  std::string name(descriptor_letters(kind));
  // I5 with no m gives "I5", I5.3 gives "I5.3" and F0.2 gives "F0.2".
  name += std::to_string(item.width);
  // .d of a real form; .m of an integer form that has one.
  if (real || (integer && item.digits >= 0)) name += '.' + std::to_string(item.digits);
  // The compiler sets exponent_digits only for E, ES, EN and G, so "E12.4E3" can appear but D
  // never shows an exponent part.
  if (item.exponent_digits > 0) name += 'E' + std::to_string(item.exponent_digits);
  return name;
}

bool accepts(const Item& item, ItemType type) {
  switch (item.kind) {
    case ItemKind::text_field:
      return type == ItemType::text;
    case ItemKind::integer_field:
    case ItemKind::binary_field:
    case ItemKind::octal_field:
    case ItemKind::hex_field:
      return type == ItemType::integer;
    case ItemKind::fixed_field:
    case ItemKind::exponent_field:
    case ItemKind::e_field:
    case ItemKind::scientific_field:
    case ItemKind::engineering_field:
      return type == ItemType::real;
    case ItemKind::logical_field:
      return type == ItemType::logical;
    case ItemKind::general_field:
      return true;
    default:
      return false;
  }
}

Layout compile_layout(std::string_view text) {
  Layout layout;
  // The Layout keeps its own copy of the text, and the compiler parses the caller's view, so a
  // layout error is thrown before any Layout exists.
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
  // data_remaining_ counts the repetitions still due of the data item just returned. position_ is
  // already past that item, so it is items[position_ - 1], and "3I5" comes out of three calls.
  if (data_remaining_ > 0) {
    --data_remaining_;
    return &items[position_ - 1];
  }
  while (position_ < items.size()) {
    const Item& item = items[position_++];
    switch (item.kind) {
      case ItemKind::group_begin:
        // The frame keeps the index of the first item inside the group and the number of passes
        // left; the compiler keeps nesting below kMaxGroupDepth.
        frames_[depth_++] = Frame{position_, item.repeat};
        break;
      case ItemKind::group_end: {
        Frame& top = frames_[depth_ - 1];
        // For "2(I5)" the frame starts at 2. The first group_end leaves 1 and jumps back to the
        // I5; the second leaves 0 and pops the frame.
        if (--top.remaining > 0) {
          position_ = top.begin;
        } else {
          --depth_;
        }
        break;
      }
      default:
        // Literals, slashes, tabs and modes come out once, while the further repeats of a data
        // item are served by the branch at the top.
        if (item.is_data()) data_remaining_ = item.repeat - 1;
        return &item;
    }
  }
  return nullptr;
}

void detail::LayoutWalk::revert() {
  // The reversion point is an outer group_begin or 0, so no frame is open there and depth_
  // restarts at 0; the group_begin pushes its frame again on the next call.
  position_ = layout_.reversion_point();
  depth_ = 0;
  data_remaining_ = 0;
}

}  // namespace record_io
