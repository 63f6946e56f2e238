/*
 * Trims blanks from fixed-width text and converts UTF-8 to ISO 8859-1, keeping ASCII bytes as they
 * are and folding each two-byte sequence into one byte.
 */
#include "tabvar/model/text.h"

namespace tabvar {

std::string trailing_trimmed(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string_view bare_view(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // Empty text and all-blank text both give an empty view.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string bare(std::string_view text) {
  return std::string(bare_view(text));
}

std::optional<std::string> latin1_from_utf8(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      text += utf8[i];
      continue;
    }
    // Only C2 and C3 lead characters U+0080 to U+00FF.
    if ((byte != 0xC2 && byte != 0xC3) || i + 1 >= utf8.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(utf8[i + 1]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // The lead byte's low two bits become the top two bits and the continuation's low six bits the
    // rest: C2 B2 gives (2 << 6) | 0x32 = 0xB2.
    text += static_cast<char>(((byte & 0x03) << 6) | (next & 0x3F));
    ++i;
  }
  return text;
}

}  // namespace tabvar
