// The layout notation: a parenthesised list of edit descriptors, compiled
// once into a flat item sequence that the writer and the reader walk.
//
//   compile_layout("(/,1X,'Mean of observed Y',T49,10D10.2)")
//   compile_layout("(/1x, 97('='))")      commas around a slash may be left out
//   compile_layout("(1x,a8, 8a1)")        blanks ignored, either case
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "record_io/values.h"

namespace record_io {

namespace detail {
struct LayoutPlan;
struct LayoutAccess;
}  // namespace detail

// How a real output conversion rounds the exact stored value to the
// digits it shows: RN nearest with ties to even (the default), RC nearest
// with ties away from zero, RU up, RD down, RZ toward zero.
enum class Rounding : std::uint8_t { nearest_even, nearest_away, up, down, toward_zero };

// Plus signs of numeric output: S (as the writer sees fit: none), SP
// (a "+" wherever no "-" stands) and SS (none).
enum class SignMode : std::uint8_t { processor, plus, suppress };

// Blanks in numeric input fields: BN ignores them, BZ takes those after
// the first non-blank as zeros.
enum class BlankMode : std::uint8_t { null, zero };

// The first ten kinds keep their values: code outside the library may
// index by them.
enum class ItemKind : std::uint8_t {
  text_field,         // Aw
  integer_field,      // Iw[.m]
  fixed_field,        // Fw.d (F0.d: as few columns as the value needs)
  exponent_field,     // Dw.d
  literal,            // 'text', "text" or nHtext
  skip,               // nX
  tab,                // Tn
  slash,              // /
  group_begin,        // r(
  group_end,          // )
  logical_field,      // Lw
  binary_field,       // Bw[.m]
  octal_field,        // Ow[.m]
  hex_field,          // Zw[.m]
  e_field,            // Ew.d[Ee]
  scientific_field,   // ESw.d[Ee]
  engineering_field,  // ENw.d[Ee]
  general_field,      // Gw.d[Ee]
  tab_left,           // TLn
  tab_right,          // TRn
  colon,              // :
  scale,              // kP
  sign_mode,          // S, SP, SS
  blank_mode,         // BN, BZ
  round_mode,         // RN, RC, RU, RD, RZ
};

struct Item {
  explicit Item(ItemKind item_kind) : kind(item_kind) {}

  ItemKind kind;
  std::int32_t repeat = 1;           // data descriptors and groups
  std::int32_t width = 0;            // w of a data descriptor, n of X, T, TL, TR, k of kP
  std::int32_t digits = 0;           // d of F, D, E, ES, EN, G; m of I, B, O, Z (-1: none)
  std::int32_t exponent_digits = 0;  // e of Ee (0: none)
  std::int32_t partner = -1;         // group_begin: its group_end; group_end: its group_begin
  std::uint8_t mode = 0;             // SignMode, BlankMode or Rounding of a mode item
  std::string literal;               // the text of a literal, doubled quotes undone

  bool is_data() const {
    return kind <= ItemKind::exponent_field ||
           (kind >= ItemKind::logical_field && kind <= ItemKind::general_field);
  }
};

//   F10.3: a real, not an integer     G12.4: any kind     L5: a logical only
// Whether a data descriptor takes an item of `type`: A a character, I, B,
// O and Z an integer, F, D, E, ES and EN a real, L a logical; G any kind
// (it edits an integer as I, a logical as L, a character as A).
bool accepts(const Item& item, ItemType type);

// "A8", "I5", "F10.3", "D20.12": how diagnostics name a data descriptor.
std::string describe(const Item& item);

// Limits that keep any layout text finite to process.
inline constexpr std::int32_t kMaxLayoutNumber = 32767;
inline constexpr int kMaxGroupDepth = 16;
inline constexpr long kMaxLayoutSteps = 1L << 24;  // items of one pass, repeats expanded

class Layout {
 public:
  const std::string& text() const { return text_; }
  const std::vector<Item>& items() const { return items_; }
  // Index of the item where processing resumes when values remain at the
  // final parenthesis: the last group of the outer list, or 0.
  std::size_t reversion_point() const { return reversion_point_; }

 private:
  friend Layout compile_layout(std::string_view text);
  friend struct detail::LayoutAccess;
  std::string text_;
  std::vector<Item> items_;
  // Settled once at compilation for the reads and writes (detail/layout_plan.h).
  std::shared_ptr<const detail::LayoutPlan> plan_;
  std::size_t reversion_point_ = 0;
};

// Throws FatalError (Failure::layout) quoting at most 80 characters of the
// text from the point of the error. What follows the matching ")" is ignored.
Layout compile_layout(std::string_view text);

}  // namespace record_io
