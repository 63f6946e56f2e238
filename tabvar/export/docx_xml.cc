/*
 * Turns ISO 8859-1 model text into escaped UTF-8 for WordprocessingML, writes it out as runs and
 * styled paragraphs, and keeps a DocxBody's decimal tab stops in order. append_xml_text works on a
 * caller's string and xml_text wraps it for a fresh one. append_paragraph puts one run from
 * append_run under a pStyle, which can be an id from decimal_style_id. The run takes text that is
 * already escaped.
 */
#include "tabvar/export/docx_xml.h"

#include <algorithm>

#include "tabvar/export/export_text.h"

namespace tabvar {

void append_xml_text(std::string& out, std::string_view latin1) {
  // Most texts (every number) are printable ASCII with nothing to escape.
  bool plain = true;
  for (const char c : latin1) plain = plain && is_plain_xml(c);
  // When every byte is plain, that byte is its own UTF-8 and needs no entity, so the text is
  // copied without building a converted copy.
  if (plain) {
    out += latin1;
    return;
  }
  // Escaping after the conversion is sound because every byte of a multi-byte UTF-8 sequence is
  // 0x80 or above. Such bytes never match the five ASCII cases and fall through to the default.
  for (const char c : utf8_text(latin1, ControlBytes::replaced)) {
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
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
}

std::string xml_text(std::string_view latin1) {
  std::string out;
  append_xml_text(out, latin1);
  return out;
}

void DocxBody::add_decimal_stop(int twips) {
  // lower_bound finds the first stop not below `twips`, and inserting there keeps the vector
  // sorted. A stop already present is not added again: with {180, 262}, adding 262 leaves the
  // vector as it is, while adding 200 gives {180, 200, 262}.
  const auto at = std::lower_bound(decimal_stops.begin(), decimal_stops.end(), twips);
  if (at == decimal_stops.end() || *at != twips) decimal_stops.insert(at, twips);
}

std::string decimal_style_id(int twips) {
  return "TD" + std::to_string(twips);
}

void append_run(std::string& out, std::string_view xml, RunStyle style) {
  out += "<w:r>";
  if (style.bold || style.italic) {
    out += "<w:rPr>";
    if (style.bold) out += "<w:b/>";
    if (style.italic) out += "<w:i/>";
    out += "</w:rPr>";
  }
  // Blanks are kept as they are where a reader would drop them: at either
  // end, and in runs of them, which line labels up.
  const bool blanks = !xml.empty() && (xml.front() == ' ' || xml.back() == ' ' ||
                                       xml.find("  ") != std::string_view::npos);
  out += blanks ? "<w:t xml:space=\"preserve\">" : "<w:t>";
  out += xml;
  out += "</w:t></w:r>";
}

void append_paragraph(std::string& out, std::string_view style_id, std::string_view xml,
                      RunStyle style) {
  out += "<w:p><w:pPr><w:pStyle w:val=\"";
  out += style_id;
  out += "\"/></w:pPr>";
  if (!xml.empty()) append_run(out, xml, style);
  out += "</w:p>";
}

}  // namespace tabvar
