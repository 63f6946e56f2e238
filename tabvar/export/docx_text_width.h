// How wide a text stands in the tables' 9 pt Times New Roman, in twips,
// estimated from its characters alone, on the wide side so that texts fit:
// the column widths and decimal stops of a Word table are set from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tabvar {

// An em is 180 twips: a digit or a small letter half an em (with a little
// to spare), a capital 0.7 em.
inline constexpr int kNarrowCharacter = 95;
inline constexpr int kWideCharacter = 130;

// What each byte of UTF-8 text adds to its width: a continuation byte
// nothing, a capital or a character beyond ASCII a wide one.
inline constexpr std::array<std::uint8_t, 256> kByteTwips = [] {
  std::array<std::uint8_t, 256> twips{};
  for (std::size_t byte = 0; byte < twips.size(); ++byte) {
    const bool wide = (byte >= 'A' && byte <= 'Z') || byte >= 0xC0;
    twips[byte] = (byte & 0xC0) == 0x80 ? 0 : wide ? kWideCharacter : kNarrowCharacter;
  }
  return twips;
}();

// Escaped UTF-8 text (xml_text): an entity counts as one character.
// "0.12" -> 380, "Ab" -> 225, "&amp;" -> 95.
int docx_text_width(std::string_view xml);

}  // namespace tabvar
