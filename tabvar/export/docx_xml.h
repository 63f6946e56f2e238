// WordprocessingML text: model texts (ISO 8859-1) as escaped UTF-8, runs
// and plain paragraphs of the document's body.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tabvar {

// `latin1` as UTF-8 with control bytes replaced by U+FFFD (XML 1.0
// cannot hold most of them) and & < > " ' escaped, so that it can stand
// in element content and in attribute values alike.
void append_xml_text(std::string& out, std::string_view latin1);
std::string xml_text(std::string_view latin1);

// The bytes of ISO 8859-1 text that xml_text copies as they are:
// printable ASCII but & < > " '.
inline constexpr std::array<bool, 256> kPlainXmlBytes = [] {
  std::array<bool, 256> plain{};
  for (std::size_t byte = 0x20; byte < 0x7F; ++byte) plain[byte] = true;
  for (const char c : {'&', '<', '>', '"', '\''}) plain[static_cast<unsigned char>(c)] = false;
  return plain;
}();
constexpr bool is_plain_xml(char c) {
  return kPlainXmlBytes[static_cast<unsigned char>(c)];
}

// The children of w:body, and the decimal tab stops its tables' numbers
// use: each stop is a paragraph style of its own (decimal_style_id), so
// that a number's paragraph names its style and nothing more.
struct DocxBody {
  std::string xml;
  std::vector<int> decimal_stops;  // twips from the cell's left edge; sorted, unique
  void add_decimal_stop(int twips);
};

// "TD262": the paragraph style of a table cell with a decimal tab stop
// 262 twips from its left edge ("Table Decimal 262"). Style ids are short
// because every number's paragraph names one.
std::string decimal_style_id(int twips);

struct RunStyle {
  bool bold = false;
  bool italic = false;
};

// A run of `xml`, text already escaped (xml_text).
void append_run(std::string& out, std::string_view xml, RunStyle style = {});

// A paragraph of one run of `xml` in the paragraph style `style_id`; an
// empty `xml` gives an empty paragraph.
void append_paragraph(std::string& out, std::string_view style_id, std::string_view xml,
                      RunStyle style = {});

}  // namespace tabvar
