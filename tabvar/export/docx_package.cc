/*
 * Puts the parts of a Word (WordprocessingML) package together around a body built elsewhere, then
 * zips them. docx_body starts the document part's XML, and the caller appends paragraphs and
 * tables to body.xml. docx_package then closes that part with the section properties and builds
 * the content types, relationships, styles, settings and properties. It hands all eight entries to
 * zip_archive in a fixed order. The page size and margins here also give PageLayout::text_width,
 * so table widths the caller derives match the page the section declares.
 */
#include "tabvar/export/docx_package.h"

#include <utility>
#include <vector>

#include "tabvar/export/docx_xml.h"
#include "tabvar/export/docx_zip.h"

namespace tabvar {

namespace {

// Sizes in twentieths of a point (twips): A4 is 210 x 297 mm.
constexpr int kA4Short = 11906;
constexpr int kA4Long = 16838;
constexpr int kMargin = 1134;  // 2 cm

// Every part starts with this declaration, including the document part that docx_body begins.
constexpr std::string_view kDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMainNamespace =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
constexpr std::string_view kRelationshipTypes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::string content_types() {
  constexpr std::string_view kOffice = "application/vnd.openxmlformats-officedocument.";
  std::string xml(kDeclaration);
  xml += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">";
  xml +=
      "<Default Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>";
  xml += "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
  // Joins a prefix and a type, so the core properties can take the package prefix while the others
  // take the office-document one.
  const auto part = [&xml](std::string_view name, std::string_view prefix, std::string_view type) {
    xml += "<Override PartName=\"";
    xml += name;
    xml += "\" ContentType=\"";
    xml += prefix;
    xml += type;
    xml += "\"/>";
  };
  part("/word/document.xml", kOffice, "wordprocessingml.document.main+xml");
  part("/word/styles.xml", kOffice, "wordprocessingml.styles+xml");
  part("/word/settings.xml", kOffice, "wordprocessingml.settings+xml");
  part("/docProps/core.xml", "application/vnd.openxmlformats-package.", "core-properties+xml");
  part("/docProps/app.xml", kOffice, "extended-properties+xml");
  xml += "</Types>";
  return xml;
}

struct Relationship {
  std::string_view type;  // full URI
  std::string_view target;
};

// Ids follow list order from rId1, since id is incremented before use; an empty list gives an
// empty Relationships element.
std::string relationships(const std::vector<Relationship>& list) {
  std::string xml(kDeclaration);
  xml += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  int id = 0;
  for (const Relationship& relationship : list) {
    xml += "<Relationship Id=\"rId" + std::to_string(++id) + "\" Type=\"";
    xml += relationship.type;
    xml += "\" Target=\"";
    xml += relationship.target;
    xml += "\"/>";
  }
  xml += "</Relationships>";
  return xml;
}

std::string package_relationships() {
  // The core-properties type sits under the package namespace, not under kRelationshipTypes, so it
  // is written out in full.
  const std::string office = std::string(kRelationshipTypes) + "officeDocument";
  const std::string app = std::string(kRelationshipTypes) + "extended-properties";
  return relationships({
      {office, "word/document.xml"},
      {"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
       "docProps/core.xml"},
      {app, "docProps/app.xml"},
  });
}

// Targets are relative to the word folder, where the document part sits.
std::string document_relationships() {
  const std::string styles = std::string(kRelationshipTypes) + "styles";
  const std::string settings = std::string(kRelationshipTypes) + "settings";
  return relationships({{styles, "styles.xml"}, {settings, "settings.xml"}});
}

// A paragraph style; `paragraph` and `run` are the children of its pPr
// and rPr.
void append_style(std::string& xml, std::string_view id, std::string_view name,
                  std::string_view paragraph, std::string_view run, bool custom = false,
                  std::string_view based_on = kBodyStyle) {
  // Styles other than the body style name kBodyStyle as the style they are based on unless given
  // another, and name Normal as the style of the paragraph after them; the body style is the
  // default and has neither.
  xml += "<w:style w:type=\"paragraph\"";
  if (custom) xml += " w:customStyle=\"1\"";
  if (id == kBodyStyle) xml += " w:default=\"1\"";
  xml += " w:styleId=\"";
  xml += id;
  xml += "\"><w:name w:val=\"";
  xml += name;
  xml += "\"/>";
  if (id != kBodyStyle) {
    xml += "<w:basedOn w:val=\"";
    xml += based_on;
    xml += "\"/><w:next w:val=\"Normal\"/>";
  }
  xml += "<w:qFormat/>";
  if (!paragraph.empty()) {
    xml += "<w:pPr>";
    xml += paragraph;
    xml += "</w:pPr>";
  }
  if (!run.empty()) {
    xml += "<w:rPr>";
    xml += run;
    xml += "</w:rPr>";
  }
  xml += "</w:style>";
}

// Times New Roman 11 pt in the report's language; headings bold and kept
// with what follows; tables' text 9 pt without spacing, so that ten
// variants fit across a landscape page; notes 9 pt.
std::string styles(Language language, const std::vector<int>& decimal_stops) {
  std::string xml(kDeclaration);
  xml += "<w:styles ";
  xml += kMainNamespace;
  xml +=
      "><w:docDefaults><w:rPrDefault><w:rPr>"
      "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" "
      "w:eastAsia=\"Times New Roman\" w:cs=\"Times New Roman\"/>"
      "<w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/><w:lang w:val=\"";
  xml += docx_language_tag(language);
  xml +=
      "\"/></w:rPr></w:rPrDefault>"
      "<w:pPrDefault><w:pPr><w:spacing w:after=\"120\" w:line=\"240\" w:lineRule=\"auto\"/>"
      "</w:pPr></w:pPrDefault></w:docDefaults>";
  append_style(xml, kBodyStyle, "Normal", "", "");
  // The 28 half-points are 14 pt for the title and the 24 below are 12 pt for sections; outline
  // levels 0 and 1 let them act as headings.
  append_style(
      xml, kTitleStyle, "heading 1",
      "<w:keepNext/><w:spacing w:before=\"240\" w:after=\"120\"/><w:outlineLvl w:val=\"0\"/>",
      "<w:b/><w:bCs/><w:sz w:val=\"28\"/><w:szCs w:val=\"28\"/>");
  append_style(
      xml, kSectionStyle, "heading 2",
      "<w:keepNext/><w:spacing w:before=\"240\" w:after=\"120\"/><w:outlineLvl w:val=\"1\"/>",
      "<w:b/><w:bCs/><w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/>");
  // The 18 half-points are 9 pt, shared by table text and notes.
  append_style(xml, kCellStyle, "Table Text", "<w:spacing w:before=\"0\" w:after=\"0\"/>",
               "<w:sz w:val=\"18\"/><w:szCs w:val=\"18\"/>", true);
  append_style(xml, kNoteStyle, "Table Note", "<w:spacing w:before=\"60\" w:after=\"0\"/>",
               "<w:sz w:val=\"18\"/><w:szCs w:val=\"18\"/>", true);
  // Each stop the body recorded gets a style based on the cell style, so it keeps 9 pt, with a
  // decimal tab at that position. A stop of 1200 gives the style named "Table Decimal 1200" with
  // its id from decimal_style_id(1200).
  for (const int stop : decimal_stops) {
    const std::string twips = std::to_string(stop);
    append_style(xml, decimal_style_id(stop), "Table Decimal " + twips,
                 "<w:tabs><w:tab w:val=\"decimal\" w:pos=\"" + twips + "\"/></w:tabs>", "", true,
                 kCellStyle);
  }
  // The default table style indents tables by nothing and gives cells 85 twips (about 1.5 mm) of
  // margin left and right, none above or below.
  xml +=
      "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\">"
      "<w:name w:val=\"Normal Table\"/><w:uiPriority w:val=\"99\"/><w:semiHidden/>"
      "<w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar>"
      "<w:top w:w=\"0\" w:type=\"dxa\"/><w:left w:w=\"85\" w:type=\"dxa\"/>"
      "<w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"85\" w:type=\"dxa\"/>"
      "</w:tblCellMar></w:tblPr></w:style>";
  xml += "</w:styles>";
  return xml;
}

// The decimal symbol and list separator of the tables' numbers, for the
// word processors that read them (LibreOffice's decimal tab stops keep to
// its own locale's); compatibility mode 15 so that Word opens the file as
// one of its own.
std::string settings(DecimalMark mark) {
  std::string xml(kDeclaration);
  xml += "<w:settings ";
  xml += kMainNamespace;
  xml +=
      "><w:defaultTabStop w:val=\"709\"/>"
      "<w:characterSpacingControl w:val=\"doNotCompress\"/><w:compat>"
      "<w:compatSetting w:name=\"compatibilityMode\" "
      "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat>";
  // A comma as decimal symbol is paired with a semicolon as list separator, so the two never
  // clash.
  xml += mark == DecimalMark::comma
             ? "<w:decimalSymbol w:val=\",\"/><w:listSeparator w:val=\";\"/>"
             : "<w:decimalSymbol w:val=\".\"/><w:listSeparator w:val=\",\"/>";
  xml += "</w:settings>";
  return xml;
}

// No dates: the same input makes the same file.
std::string core_properties(const DocxContent& content) {
  std::string xml(kDeclaration);
  xml +=
      "<cp:coreProperties "
      "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">";
  // The dc:title element is left out when there is no title; the title goes through
  // append_xml_text, unlike the fixed strings.
  if (!content.title.empty()) {
    xml += "<dc:title>";
    append_xml_text(xml, content.title);
    xml += "</dc:title>";
  }
  xml += "<dc:creator>tabvar</dc:creator><dc:language>";
  xml += docx_language_tag(content.language);
  xml += "</dc:language></cp:coreProperties>";
  return xml;
}

std::string app_properties() {
  std::string xml(kDeclaration);
  xml +=
      "<Properties "
      "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
      "<Application>tabvar</Application></Properties>";
  return xml;
}

// Landscape swaps the A4 sides, so the width is 16838 twips and the height 11906. The margins are
// 1134 twips on every side, and the header and footer distances are 709 twips.
std::string section_properties(const PageLayout& page) {
  const int width = page.landscape ? kA4Long : kA4Short;
  const int height = page.landscape ? kA4Short : kA4Long;
  std::string xml = "<w:sectPr><w:pgSz w:w=\"" + std::to_string(width) + "\" w:h=\"" +
                    std::to_string(height) + "\"";
  if (page.landscape) xml += " w:orient=\"landscape\"";
  const std::string margin = std::to_string(kMargin);
  xml += "/><w:pgMar w:top=\"" + margin + "\" w:right=\"" + margin + "\" w:bottom=\"" + margin +
         "\" w:left=\"" + margin + "\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/>";
  xml += "</w:sectPr>";
  return xml;
}

// The body's XML, begun by docx_body, becomes the document part in place.
std::string document(DocxContent& content) {
  // Only the body's xml is moved out, so content.body.xml is empty afterwards. The decimal_stops
  // that styles reads later in docx_package are left in place.
  std::string xml = std::move(content.body.xml);
  xml += section_properties(content.page);
  xml += "</w:body></w:document>";
  return xml;
}

}  // namespace

// Portrait gives 11906 − 2268 = 9638 twips, and landscape gives 16838 − 2268 = 14570.
int PageLayout::text_width() const {
  return (landscape ? kA4Long : kA4Short) - 2 * kMargin;
}

DocxBody docx_body(std::size_t expected_bytes) {
  DocxBody body;
  // The extra 1024 bytes leave room for the declaration and opening tags written here, and for the
  // section properties and closing tags that document appends.
  body.xml.reserve(expected_bytes + 1024);  // with the part's start and end
  body.xml = kDeclaration;
  body.xml += "<w:document ";
  body.xml += kMainNamespace;
  body.xml += "><w:body>";
  return body;
}

std::string_view docx_language_tag(Language language) {
  // Any language other than French is tagged en-GB.
  return language == Language::french ? "fr-FR" : "en-GB";
}

std::string docx_package(DocxContent content) {
  // [Content_Types].xml first, as readers that stream the archive expect.
  // The entries are moved in, not listed: a list would copy the document.
  std::vector<ZipEntry> entries;
  // Eight entries, one for each add below, so the vector never grows.
  entries.reserve(8);
  const auto add = [&entries](std::string name, std::string xml) {
    entries.push_back({std::move(name), std::move(xml)});
  };
  add("[Content_Types].xml", content_types());
  add("_rels/.rels", package_relationships());
  add("docProps/core.xml", core_properties(content));
  add("docProps/app.xml", app_properties());
  // This moves the body's XML into the entry, so document must run only once per content.
  add("word/document.xml", document(content));
  add("word/_rels/document.xml.rels", document_relationships());
  add("word/styles.xml", styles(content.language, content.body.decimal_stops));
  add("word/settings.xml", settings(content.decimal_mark));
  return zip_archive(entries);
}

}  // namespace tabvar
