#include "tabvar/export/docx_xml.h"

#include "tabvar/export/export_text.h"

namespace tabvar {

void append_xml_text(std::string& out, std::string_view latin1) {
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

void append_run(std::string& out, std::string_view xml, RunStyle style) {
  out += "<w:r>";
  if (style.bold || style.italic) {
    out += "<w:rPr>";
    if (style.bold) out += "<w:b/>";
    if (style.italic) out += "<w:i/>";
    out += "</w:rPr>";
  }
  // Blanks are kept as they are: labels line up with runs of them.
  out += "<w:t xml:space=\"preserve\">";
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
