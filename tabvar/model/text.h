// Small text helpers every layer above the input shares: trimming the
// blanks of fixed-width fields, and converting between the model's ISO
// 8859-1 and the UTF-8 of the command line and the exports.
//
//   trailing_trimmed("LINC    ")   -> "LINC"
//   bare("   R-4.6 ")              -> "R-4.6"
//   latin1_from_utf8("R\xC2\xB2")  -> "R\xB2"; nothing for a character beyond U+00FF
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tabvar {

// Without its trailing blanks (leading blanks kept: they may align a label).
std::string trailing_trimmed(std::string_view text);

template <std::size_t N>
std::string trailing_trimmed(const std::array<char, N>& text) {
  return trailing_trimmed(std::string_view(text.data(), N));
}

// Without its leading and trailing blanks.
std::string bare(std::string_view text);
std::string_view bare_view(std::string_view text);

// Appends one ISO 8859-1 byte as its UTF-8 character.
inline void append_utf8(std::string& out, char latin1) {
  const auto byte = static_cast<unsigned char>(latin1);
  if (byte < 0x80) {
    out += latin1;
    return;
  }
  out += static_cast<char>(0xC0 | (byte >> 6));
  out += static_cast<char>(0x80 | (byte & 0x3F));
}

// A control character of ISO 8859-1 (C0, DEL, C1), which no text format
// can show as it is.
inline bool is_control_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || (byte >= 0x7F && byte < 0xA0);
}

// UTF-8 as ISO 8859-1: nothing when the text is not valid UTF-8 or holds a
// character that ISO 8859-1 does not have.
std::optional<std::string> latin1_from_utf8(std::string_view utf8);

}  // namespace tabvar
