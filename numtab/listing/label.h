// A statement label as the label table keeps it: the five characters of
// the label field, right-adjusted.
#pragma once

#include <array>
#include <cstdint>

namespace numtab {

using Label = std::array<char, 5>;

// The five bytes as one unsigned number, first byte most significant:
// comparing keys compares the labels byte by byte as unsigned values, in
// a single comparison the sort can inline.
inline std::uint64_t label_key(const Label& label) {
  std::uint64_t key = 0;
  for (const char c : label) key = key << 8 | static_cast<unsigned char>(c);
  return key;
}

// Byte by byte as unsigned values, so a blank sorts before the digits and
// Latin-1 letters after them. std::array's own operator< would compare
// plain chars, which are signed here.
inline bool label_less(const Label& a, const Label& b) {
  return label_key(a) < label_key(b);
}

}  // namespace numtab
