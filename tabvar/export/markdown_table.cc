#include "tabvar/export/markdown_table.h"

#include <algorithm>

#include "tabvar/export/export_text.h"

namespace tabvar {

// Characters of a UTF-8 text: bytes that do not continue a character.
std::size_t character_count(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// A model text as Markdown: UTF-8, the characters that could start
// markup or end a cell backslash-escaped, surrounding blanks removed
// (a table cell drops them anyway).
std::string markdown_text(std::string_view latin1) {
  static constexpr std::string_view kSpecials = "\\`*_[]<>&~|$#";
  std::string text;
  for (const char c : utf8_text(bare(latin1))) {
    if (kSpecials.find(c) != std::string_view::npos) text += '\\';
    text += c;
  }
  return text;
}

// `text` between emphasis markers; nothing when empty, as "****" would
// not be emphasis.
std::string emphasized(const std::string& text, std::string_view marker) {
  if (text.empty()) return {};
  return std::string(marker) + text + std::string(marker);
}

}  // namespace tabvar
