/*
 * Keeps the right-adjusted label fields of lines that carry a label, skipping comment fields and
 * fields that hold no digit.
 */
#include "numtab/label_collection.h"

#include <algorithm>

namespace numtab {

bool is_comment_field(const LabelField& field) {
  const char first = field[0];
  return first == '\t' || first == '*' || first == 'C' || first == 'c';
}

bool has_digit(const LabelField& field) {
  return std::any_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Label right_adjusted(const LabelField& field) {
  std::size_t used = field.size();
  while (used > 0 && field[used - 1] == ' ') --used;
  Label adjusted;
  // Trailing blanks move to the front: "12   " has used 2 and becomes "   12"; an all-blank field
  // has used 0 and stays all blanks.
  const auto text_start = adjusted.begin() + static_cast<std::ptrdiff_t>(adjusted.size() - used);
  std::fill(adjusted.begin(), text_start, ' ');
  std::copy_n(field.begin(), used, text_start);
  return adjusted;
}

void LabelTable::collect(const LabelField& field) {
  if (is_comment_field(field) || !has_digit(field)) return;
  labels_.push_back(right_adjusted(field));
}

}  // namespace numtab
