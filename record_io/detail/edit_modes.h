// The edit modes a layout's control items set while one operation walks
// it: scale factor, plus signs, blanks on input, rounding. Each operation
// starts from the defaults (its rounding from the caller); a mode holds
// until the layout changes it again, across slashes and reversion.
#pragma once

#include <cstdint>

#include "record_io/layout.h"

namespace record_io::detail {

struct EditModes {
  std::int32_t scale = 0;
  SignMode sign = SignMode::processor;
  BlankMode blank = BlankMode::null;
  Rounding rounding = Rounding::nearest_even;

  bool plus() const { return sign == SignMode::plus; }

  // Takes the mode a control item sets; other items change nothing.
  void apply(const Item& item) {
    switch (item.kind) {
      case ItemKind::scale:
        scale = item.width;
        break;
      case ItemKind::sign_mode:
        sign = static_cast<SignMode>(item.mode);
        break;
      case ItemKind::blank_mode:
        blank = static_cast<BlankMode>(item.mode);
        break;
      case ItemKind::round_mode:
        rounding = static_cast<Rounding>(item.mode);
        break;
      default:
        break;
    }
  }
};

// Whether an item only sets a mode.
inline bool is_mode(ItemKind kind) {
  return kind == ItemKind::scale || kind == ItemKind::sign_mode || kind == ItemKind::blank_mode ||
         kind == ItemKind::round_mode;
}

}  // namespace record_io::detail
