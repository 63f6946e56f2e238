// A statement label as the label table keeps it: the five characters of
// the label field, right-adjusted.
#pragma once

#include <array>
#include <cstring>

namespace numtab {

using Label = std::array<char, 5>;

// Byte by byte as unsigned values, so a blank sorts before the digits and
// Latin-1 letters after them. std::array's own operator< would compare
// plain chars, which are signed here.
inline bool label_less(const Label& a, const Label& b) {
  return std::memcmp(a.data(), b.data(), a.size()) < 0;
}

}  // namespace numtab
