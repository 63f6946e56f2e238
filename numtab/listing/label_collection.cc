/*
 * Builds a label's key from its field with the trailing blanks moved to the front, so "7 1  "
 * becomes "  7 1" and the inner blank stays.
 */
#include "numtab/listing/label_collection.h"

#include <algorithm>

namespace numtab {

LabelKey right_adjusted_key(const LabelField& field) {
  std::size_t used = field.size();
  while (used > 0 && field[used - 1] == ' ') --used;
  Label adjusted;
  const auto text_start = adjusted.begin() + static_cast<std::ptrdiff_t>(adjusted.size() - used);
  std::fill(adjusted.begin(), text_start, ' ');
  std::copy_n(field.begin(), used, text_start);
  return label_key(adjusted);
}

}  // namespace numtab
