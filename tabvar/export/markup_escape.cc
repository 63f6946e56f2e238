#include "tabvar/export/markup_escape.h"

#include "tabvar/export/export_text.h"

namespace tabvar {

void append_escaped(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
}

std::string escape_markup(std::string_view utf8) {
  std::string text;
  text.reserve(utf8.size());
  append_escaped(text, utf8);
  return text;
}

std::string markup_from_latin1(std::string_view latin1) {
  return escape_markup(utf8_text(latin1));
}

}  // namespace tabvar
