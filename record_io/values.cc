/*
 * Gives each item kind the phrase that diagnostics use for it; text reaches the return below the
 * switch.
 */
#include "record_io/values.h"

namespace record_io {

std::string_view item_type_name(ItemType type) {
  switch (type) {
    case ItemType::integer:
      return "an integer";
    case ItemType::real:
      return "a real";
    case ItemType::logical:
      return "a logical";
    case ItemType::text:
      break;
  }
  return "a character";
}

}  // namespace record_io
