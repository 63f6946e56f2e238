// The parts of a Word document around its body, and the archive that
// holds them: content types, relationships, styles, settings, document
// properties, the page.
#pragma once

#include <string>
#include <string_view>

#include "tabvar/export/docx_xml.h"
#include "tabvar/model/report_model.h"
#include "tabvar/model/table_options.h"

namespace tabvar {

// The paragraph styles the body may name.
inline constexpr std::string_view kTitleStyle = "Heading1";    // --title
inline constexpr std::string_view kSectionStyle = "Heading2";  // a part, a listing's table
inline constexpr std::string_view kBodyStyle = "Normal";
inline constexpr std::string_view kCellStyle = "TT";  // "Table Text": short, as every cell names it
inline constexpr std::string_view kNoteStyle = "TableNote";

// A4, with 2 cm margins; landscape turns the sheet.
struct PageLayout {
  bool landscape = false;
  int text_width() const;  // twips between the margins
};

struct DocxContent {
  Language language = Language::english;
  DecimalMark decimal_mark = DecimalMark::point;  // of the numbers in the tables
  std::string title;                              // ISO 8859-1; the document's title property
  PageLayout page;
  DocxBody body;
};

// An empty body with room for `expected_bytes` of XML. Its XML begins
// with the document part's start, so that the finished body becomes the
// part without a large body being moved or copied.
DocxBody docx_body(std::size_t expected_bytes);

// The .docx file: the zip archive's bytes. The body (from docx_body) is
// moved into the archive, not copied.
std::string docx_package(DocxContent content);

// "en-GB", "fr-FR": the language of the document's text.
std::string_view docx_language_tag(Language language);

}  // namespace tabvar
