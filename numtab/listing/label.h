// A statement label as the label table keeps it: the five characters of
// the label field, right-adjusted, packed into one integer key.
#pragma once

#include <array>
#include <cstdint>

namespace numtab {

using Label = std::array<char, 5>;

// The five bytes as one unsigned number, first byte most significant:
// keys compare as the labels do byte by byte as unsigned values (a blank
// before the digits, Latin-1 letters after them), in one integer
// comparison. std::array's own operator< would compare plain chars,
// which are signed here.
using LabelKey = std::uint64_t;

inline LabelKey label_key(const Label& label) {
  LabelKey key = 0;
  for (const char c : label) key = key << 8 | static_cast<unsigned char>(c);
  return key;
}

inline Label label_text(LabelKey key) {
  Label label;
  for (auto at = label.rbegin(); at != label.rend(); ++at, key >>= 8) {
    *at = static_cast<char>(key & 0xFF);
  }
  return label;
}

}  // namespace numtab
