/*
 * Escapes text for XML and HTML by replacing & < > " ' with entity references. append_escaped does
 * the escaping. The other functions wrap it, converting ISO 8859-1 model texts to UTF-8 through
 * utf8_text first.
 */
#include "tabvar/export/markup_escape.h"

#include <algorithm>

#include "tabvar/export/export_text.h"

namespace tabvar {

void append_escaped(std::string& out, std::string_view utf8) {
  // Runs of ordinary characters are appended whole.
  std::size_t run = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    std::string_view entity;
    switch (utf8[i]) {
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      case '>':
        entity = "&gt;";
        break;
      case '"':
        entity = "&quot;";
        break;
      case '\'':
        entity = "&#39;";
        break;
      default:
        continue;
    }
    // run is where the pending ordinary bytes start. For "a<b": at i=1 "a" is appended, then
    // "&lt;", run becomes 2, and the tail "b" is appended after the loop.
    out.append(utf8.substr(run, i - run));
    out.append(entity);
    run = i + 1;
  }
  out.append(utf8.substr(run));
}

std::string escape_markup(std::string_view utf8) {
  std::string text;
  // The result is at least as long as the input.
  text.reserve(utf8.size());
  append_escaped(text, utf8);
  return text;
}

std::string markup_from_latin1(std::string_view latin1) {
  return escape_markup(utf8_text(latin1));
}

void append_markup_from_latin1(std::string& out, std::string_view latin1) {
  // Printable ASCII, most model texts, is its own UTF-8.
  const bool ascii = std::all_of(latin1.begin(), latin1.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F;
  });
  if (ascii) {
    append_escaped(out, latin1);
  } else {
    append_escaped(out, utf8_text(latin1));
  }
}

}  // namespace tabvar
