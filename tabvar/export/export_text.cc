#include "tabvar/export/export_text.h"

#include <charconv>
#include <cmath>

#include "tabvar/model/labels.h"

namespace tabvar {

std::string utf8_text(std::string_view latin1, ControlBytes control) {
  std::string text;
  text.reserve(latin1.size());
  for (const char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    const bool is_control = byte < 0x20 || (byte >= 0x7F && byte < 0xA0);
    if (is_control && control == ControlBytes::replaced) {
      text += "\xEF\xBF\xBD";
    } else if (byte < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

std::string bare(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string shortest_number(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string full_precision_text(const ModelCell& cell, Language language) {
  switch (cell.kind) {
    case ModelCell::Kind::absent:
      return {};
    case ModelCell::Kind::number:
      return shortest_number(cell.number);
    case ModelCell::Kind::count:
      return std::to_string(cell.count);
    case ModelCell::Kind::fixed:
      return bare(fixed_cell_text(language));
  }
  return {};
}

std::string_view language_code(Language language) {
  return language == Language::french ? "fr" : "en";
}

}  // namespace tabvar
