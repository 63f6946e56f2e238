// How a descriptor that cannot take an item names the item's kind, for
// the writer ("F10.3 cannot write a logical value") and the reader ("L1
// cannot read into an integer variable") alike. A, I, F and D keep the
// words they always had for the kinds they always refused.
#pragma once

#include <string_view>

#include "record_io/layout.h"
#include "record_io/values.h"

namespace record_io::detail {

//   A8 with an integer  -> "a numeric"      I5 with a real   -> "a non-integer"
//   F10.3 with text     -> "a non-real"     any with logical -> "a logical"
//   E12.4 with text     -> "a character"
inline std::string_view refused_kind(const Item& item, ItemType type) {
  if (type != ItemType::logical) {
    switch (item.kind) {
      case ItemKind::text_field:
        return "a numeric";
      case ItemKind::integer_field:
        return "a non-integer";
      case ItemKind::fixed_field:
      case ItemKind::exponent_field:
        return "a non-real";
      default:
        break;
    }
  }
  return item_type_name(type);
}

}  // namespace record_io::detail
