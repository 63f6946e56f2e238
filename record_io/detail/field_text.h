// Filling a field's columns with text the conversions have made: the
// same asterisks, justification and words for NaN and the infinities
// whichever conversion writes the field.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <string_view>

namespace record_io::detail {

inline void fill(std::span<char> out, char c) {
  std::fill(out.begin(), out.end(), c);
}

// Right-justifies `text` in the field, or keeps its first w characters
// when it is longer than the field.
//   "NaN" in 5 columns -> "  NaN";  "-Infinity" in 4 -> "-Inf"
inline void put_right(std::string_view text, std::span<char> out) {
  const std::size_t w = out.size();
  if (text.size() >= w) {
    std::copy_n(text.begin(), w, out.begin());
    return;
  }
  const std::size_t blanks = w - text.size();
  fill(out.first(blanks), ' ');
  std::copy(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(blanks));
}

// "NaN", "-Infinity", "Infinity" (with `plus`, "+Infinity"),
// right-justified and cut to the field.
inline void put_non_finite(double value, bool plus, std::span<char> out) {
  if (std::isnan(value)) {
    put_right("NaN", out);  // a NaN's sign bit means nothing to a reader
  } else if (value < 0) {
    put_right("-Infinity", out);
  } else {
    put_right(plus ? "+Infinity" : "Infinity", out);
  }
}

}  // namespace record_io::detail
