// Collection of the statement labels of the current module.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "numtab/listing/label.h"
#include "numtab/listing/source_line.h"

namespace numtab {

// A label field whose first column is a tab, an asterisk or a C/c belongs
// to a comment (or a tab-indented line) and is never a label.
inline bool is_comment_field(const record_io::FieldText& field) {
  const char first = field[0];
  return first == '\t' || first == '*' || first == 'C' || first == 'c';
}

// A field counts as a label as soon as one of its five columns holds a
// digit, whatever else it holds ("12a", "1 0", "D1"). All five are looked
// at, without an early exit the branch predictor would have to guess.
inline bool has_digit(const record_io::FieldText& field) {
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  bool found = false;
  const std::string_view present = field.present();
  if (present.size() == LabelField().size()) {
    // The usual case, the whole field in the record: no bound to test.
    for (std::size_t column = 0; column < LabelField().size(); ++column) {
      found |= is_digit(present[column]);
    }
    return found;
  }
  for (const char c : present) found |= is_digit(c);
  return found;
}

// The key of the field with its trailing blanks moved to the front, so
// that the last non-blank character stands in column 5; leading and inner
// blanks stay.
LabelKey right_adjusted_key(const LabelField& field);

// The labels of one module in source order. A module may hold any number
// of labelled lines; the storage is kept between modules, so after the
// largest module no further allocation happens.
class LabelTable {
 public:
  // Stores the field right-adjusted when the line carries a label. Every
  // line that does not end a module comes here: kept inline.
  void collect(const record_io::FieldText& field) {
    if (is_comment_field(field) || !has_digit(field)) return;
    LabelField columns;
    field.copy_to(columns);
    labels_.push_back(right_adjusted_key(columns));
  }
  std::span<LabelKey> entries() { return labels_; }
  std::size_t size() const { return labels_.size(); }
  void clear() { labels_.clear(); }

 private:
  std::vector<LabelKey> labels_;
};

}  // namespace numtab
