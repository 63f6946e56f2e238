// Word documents of models built by hand, read back with libzip: the
// archive's entries, the tables' rows and cells, their alignment, the
// escaping of texts, the language, the page, the same bytes for the same
// input.
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tabvar/export/docx_table.h"
#include "tabvar/export/docx_text_width.h"
#include "tabvar/export/docx_xml.h"
#include "tabvar/export/export.h"
#include "tabvar/model/summary_table.h"
#include "tests/tabvar/export_test_models.h"

namespace tabvar {
namespace {

using tabvar_export_test::listing_model;
using tabvar_export_test::tiny_model;

struct Entry {
  std::string name;
  std::string content;
  std::time_t mtime = 0;
};

// The archive's entries in order, through libzip with its consistency checks.
std::vector<Entry> unzip(const std::string& bytes) {
  std::vector<Entry> entries;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source == nullptr
                       ? nullptr
                       : zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (archive == nullptr) {
    ADD_FAILURE() << "not a zip archive: " << zip_error_strerror(&error);
    if (source != nullptr) zip_source_free(source);
    zip_error_fini(&error);
    return entries;
  }
  zip_error_fini(&error);
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_file_t* file = nullptr;
    if (zip_stat_index(archive, index, 0, &stat) != 0 ||
        (file = zip_fopen_index(archive, index, 0)) == nullptr) {
      ADD_FAILURE() << "entry " << i << " unreadable";
      break;
    }
    Entry entry{stat.name, std::string(stat.size, '\0'), stat.mtime};
    const zip_int64_t read = zip_fread(file, entry.content.data(), stat.size);
    zip_fclose(file);
    EXPECT_EQ(read, static_cast<zip_int64_t>(stat.size)) << stat.name;
    entries.push_back(std::move(entry));
  }
  zip_close(archive);  // read only: closing frees the source
  return entries;
}

std::string entry(const std::vector<Entry>& entries, std::string_view name) {
  for (const Entry& e : entries) {
    if (e.name == name) return e.content;
  }
  ADD_FAILURE() << "no entry " << name;
  return {};
}

std::string document_xml(const std::string& docx) {
  return entry(unzip(docx), "word/document.xml");
}

// What lies between `open` and the `close` after it, from `at` on; `at`
// moves past it. Nothing (npos) when there is no more.
std::string_view between(std::string_view xml, std::string_view open, std::string_view close,
                         std::size_t& at) {
  const std::size_t start = xml.find(open, at);
  if (start == std::string_view::npos) {
    at = start;
    return {};
  }
  const std::size_t end = xml.find(close, start + open.size());
  at = end == std::string_view::npos ? end : end + close.size();
  return xml.substr(start + open.size(), end - start - open.size());
}

std::vector<std::string_view> all_between(std::string_view xml, std::string_view open,
                                          std::string_view close) {
  std::vector<std::string_view> found;
  for (std::size_t at = 0;;) {
    const std::string_view part = between(xml, open, close, at);
    if (at == std::string_view::npos) return found;
    found.push_back(part);
  }
}

// A cell's text: its runs' texts end to end, as escaped in the file. A
// text keeps its blanks with xml:space="preserve", needed only where a
// reader would drop them: at either end, and two or more in a row.
std::string cell_text(std::string_view cell) {
  std::string text;
  for (const std::string_view run : all_between(cell, "<w:r>", "</w:r>")) {
    const std::string_view element = run.substr(run.find("<w:t") + 4);
    const std::size_t start = element.find('>') + 1;
    const std::string_view attributes = element.substr(0, start);
    const std::string_view part = element.substr(start, element.find("</w:t>") - start);
    const bool kept = !part.empty() && (part.front() == ' ' || part.back() == ' ' ||
                                        part.find("  ") != std::string_view::npos);
    EXPECT_EQ(attributes, kept ? " xml:space=\"preserve\">" : ">") << run;
    text += part;
  }
  return text;
}

struct Table {
  std::vector<std::vector<std::string>> texts;  // row by row, cell by cell
  std::vector<std::vector<std::string>> cells;  // the cells' XML
  std::vector<bool> header;                     // the row repeats on each page
};

std::vector<Table> tables(std::string_view document) {
  std::vector<Table> found;
  for (const std::string_view table_xml : all_between(document, "<w:tbl>", "</w:tbl>")) {
    Table table;
    for (const std::string_view row : all_between(table_xml, "<w:tr>", "</w:tr>")) {
      table.header.push_back(row.find("<w:tblHeader/>") != std::string_view::npos);
      table.texts.emplace_back();
      table.cells.emplace_back();
      for (const std::string_view cell : all_between(row, "<w:tc>", "</w:tc>")) {
        table.texts.back().push_back(cell_text(cell));
        table.cells.back().emplace_back(cell);
      }
    }
    found.push_back(std::move(table));
  }
  return found;
}

// The texts of the body's paragraphs outside tables, with their styles:
// "Heading2: PART II. Parameters".
std::vector<std::string> paragraphs(std::string document) {
  for (std::size_t at; (at = document.find("<w:tbl>")) != std::string::npos;) {
    document.erase(at, document.find("</w:tbl>", at) + 8 - at);
  }
  std::vector<std::string> found;
  for (const std::string_view paragraph : all_between(document, "<w:p>", "</w:p>")) {
    std::size_t at = 0;
    found.push_back(std::string(between(paragraph, "<w:pStyle w:val=\"", "\"", at)) + ": " +
                    cell_text(paragraph));
  }
  return found;
}

bool has(std::string_view xml, std::string_view part) {
  return xml.find(part) != std::string_view::npos;
}

// The decimal tab stop of a cell's paragraph style, read from the style's
// definition in styles.xml; -1 for a style without one.
class DecimalStops {
 public:
  explicit DecimalStops(std::string styles) : styles_(std::move(styles)) {}
  int of(std::string_view cell) const {
    std::size_t at = 0;
    const std::string id(between(cell, "<w:pStyle w:val=\"", "\"", at));
    at = 0;
    const std::string_view style = between(styles_, "w:styleId=\"" + id + "\">", "</w:style>", at);
    EXPECT_NE(at, std::string_view::npos) << "no style " << id;
    at = 0;
    const std::string_view stop = between(style, "<w:tab w:val=\"decimal\" w:pos=\"", "\"", at);
    return at == std::string_view::npos ? -1 : std::stoi(std::string(stop));
  }

 private:
  std::string styles_;
};

constexpr std::string_view kEmDash = "\xE2\x80\x94";

TEST(ExportDocx, ArchiveHoldsThePartsStampedAtTheEarliestZipTime) {
  const std::vector<Entry> entries = unzip(render_docx(tiny_model()));
  std::vector<std::string> names;
  for (const Entry& e : entries) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels",
                                             "docProps/core.xml", "docProps/app.xml",
                                             "word/document.xml", "word/_rels/document.xml.rels",
                                             "word/styles.xml", "word/settings.xml"}));
  std::tm earliest{};
  earliest.tm_year = 80;  // 1980, January 1st, 00:00, local time as libzip reads it
  earliest.tm_mday = 1;
  earliest.tm_isdst = -1;
  const std::time_t expected = std::mktime(&earliest);
  for (const Entry& e : entries) EXPECT_EQ(e.mtime, expected) << e.name;

  // Every part a relationship names is in the archive, with its content type.
  const std::string types = entry(entries, "[Content_Types].xml");
  // The package's relationships: document, core and app properties; the
  // document's: styles and settings.
  for (const auto& [rels, folder, count] :
       {std::tuple{"_rels/.rels", "", 3u},
        std::tuple{"word/_rels/document.xml.rels", "word/", 2u}}) {
    const std::string relationships = entry(entries, rels);
    const std::vector<std::string_view> targets = all_between(relationships, "Target=\"", "\"");
    EXPECT_EQ(targets.size(), count) << rels;
    for (const std::string_view target : targets) {
      const std::string name = folder + std::string(target);
      EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                              [&](const Entry& e) { return e.name == name; }))
          << rels << " names " << name;
      EXPECT_TRUE(has(types, "PartName=\"/" + name + "\"")) << name;
    }
  }
  EXPECT_TRUE(has(types,
                  "PartName=\"/word/document.xml\" ContentType=\"application/"
                  "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\""));
}

TEST(ExportDocx, SameInputSameBytes) {
  ReportModel model = tiny_model();
  EXPECT_EQ(render_docx(model), render_docx(model));
  const TableOptions options;
  const SummaryTable summary = build_summary_table(model, options);
  EXPECT_EQ(render_docx_summary(summary, {}), render_docx_summary(summary, {}));
  // And not the same bytes whatever the input.
  model.variants[0].name = "OTHER    ";
  EXPECT_NE(render_docx(model), render_docx(tiny_model()));
}

TEST(ExportDocx, FullTableOneTablePerPart) {
  const std::string document = document_xml(render_docx(tiny_model()));
  EXPECT_EQ(paragraphs(document),
            (std::vector<std::string>{"Heading2: PART I. Presented statistics",
                                      "Heading2: PART II. Parameters",
                                      "Normal: t-statistic unconditional (=0) [=1]",
                                      "Heading2: PART III. General statistics"}));
  const std::vector<Table> found = tables(document);
  ASSERT_EQ(found.size(), 3u);
  using Rows = std::vector<std::vector<std::string>>;
  const std::string special =
      "t &quot;d\xC3\xA9"
      "f&quot;, a;b 50% $_#{}~^\\|&lt;&gt;*&amp;";
  EXPECT_EQ(found[0].texts, (Rows{{"Name of the variant", "BASE", "SPATIAL"},
                                  {"Model type", "R-4.6", "R-4.6"},
                                  {"Version number of the variant", "1", "2"},
                                  {"Dependent variable in the variant", "LOGY", "Y"},
                                  {"Reference variable X_ref for M.R.S.", "LINC", "LINC"},
                                  {"INCOME " + std::string(kEmDash) + " Household income"},
                                  {"Log of income (LINC) (Dummy)"},
                                  {"BETA coefficient", "0.12e+03", ""},
                                  {special, "(NaN)", "(-Infinity)"},
                                  {"", "LAM 1", "LAM 12"}}));
  EXPECT_EQ(found[0].header,
            (std::vector<bool>{true, true, true, true, true, false, false, false, false, false}));
  // The headings span the label's column and both variants'.
  EXPECT_TRUE(has(found[0].cells[5][0], "<w:gridSpan w:val=\"3\"/>"));
  EXPECT_TRUE(has(found[0].cells[5][0], "<w:b/>"));
  EXPECT_TRUE(has(found[0].cells[6][0], "<w:i/>"));

  EXPECT_EQ(found[1].texts, (Rows{{"Name of the variant", "BASE", "SPATIAL"},
                                  {"Model type", "R-4.6", "R-4.6"},
                                  {"Version number of the variant", "1", "2"},
                                  {"Dependent variable in the variant", "LOGY", "Y"},
                                  {"Box-Cox Transformations"},
                                  {"LAMBDA(Y)", "0.250", "1.000"},
                                  {"", "(2.00)", "Fixed"},
                                  {"", "[-7.50]", ""}}));
  EXPECT_EQ(found[1].header,
            (std::vector<bool>{true, true, true, true, false, false, false, false}));
  EXPECT_EQ(found[2].texts.back(),
            (std::vector<std::string>{"Sample     - Number of observations", "100", "120"}));
}

TEST(ExportDocx, NumbersOnADecimalTabStopPerColumn) {
  const std::vector<Entry> entries = unzip(render_docx(tiny_model()));
  const std::vector<Table> found = tables(entry(entries, "word/document.xml"));
  ASSERT_EQ(found.size(), 3u);
  // Each stop a number names is a style of the table text with that stop,
  // "TD" and the stop in its id, and only those are defined.
  const std::string styles = entry(entries, "word/styles.xml");
  const DecimalStops stops(styles);
  std::set<int> named;
  for (const Table& table : found) {
    for (const auto& row : table.cells) {
      for (const std::string& cell : row) {
        std::size_t at = 0;
        const std::string_view id = between(cell, "<w:pStyle w:val=\"TD", "\"", at);
        if (at != std::string_view::npos) named.insert(std::stoi(std::string(id)));
      }
    }
  }
  EXPECT_GE(named.size(), 2u);
  EXPECT_EQ(all_between(styles, "w:styleId=\"TD", "\"").size(), named.size());
  for (const int stop : named) {
    const std::string twips = std::to_string(stop);
    EXPECT_TRUE(has(styles, "w:styleId=\"TD" + twips + "\"><w:name w:val=\"Table Decimal " + twips +
                                "\"/><w:basedOn w:val=\"TT\"/><w:next w:val=\"Normal\"/>"
                                "<w:qFormat/><w:pPr><w:tabs><w:tab w:val=\"decimal\" w:pos=\"" +
                                twips + "\"/></w:tabs></w:pPr></w:style>"))
        << stop;
  }
  // One number: on the column's decimal stop, which a table cell uses
  // without a tab character. Words and texts with a blank: right-aligned.
  const Table& part2 = found[1];
  const int first = stops.of(part2.cells[5][1]);
  const int second = stops.of(part2.cells[5][2]);
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
  for (const auto& [row, column] : {std::pair{5, 1}, {6, 1}, {7, 1}, {5, 2}}) {
    const std::string& cell =
        part2.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    EXPECT_EQ(stops.of(cell), column == 1 ? first : second) << cell;
    EXPECT_FALSE(has(cell, "<w:tab/>")) << cell;
  }
  const std::string& fixed = part2.cells[6][2];
  EXPECT_EQ(stops.of(fixed), -1);
  EXPECT_TRUE(has(fixed, "<w:jc w:val=\"right\"/>"));
  const std::string& lam = found[0].cells[9][2];
  EXPECT_EQ(stops.of(lam), -1);
  EXPECT_TRUE(has(lam, "<w:jc w:val=\"right\"/>"));
  // The text report's layouts differ in what follows the point: "0.250"
  // leaves 4 characters right of the stop, "(2.00)" 4, "[-7.50]" 4, so
  // that a column of them and one of "0.12e+03" (7) have different stops.
  EXPECT_LT(stops.of(found[0].cells[7][1]), first);
  // Names and title values are centred over their columns.
  EXPECT_TRUE(has(part2.cells[0][1], "<w:jc w:val=\"center\"/>"));
}

// The tiny model with PART I coefficients: LINC 0.5 (t 2) in BASE, 0.02
// (t 1) in SPATIAL. Two-sided normal p-values: t 2 gives 0.0455, below
// 0.10 and 0.05, not 0.01: two marks; t 1 gives 0.317: none. LAMBDA(Y)
// 0.25 (t 2 against 0): two marks; 1 held fixed in SPATIAL.
ReportModel model_with_coefficients() {
  ReportModel model = tiny_model();
  ModelVariable& linc = model.parts[0].blocks[0].variables[0];
  linc.coefficients = {ModelCell::of_number(0.5), ModelCell::of_number(0.02)};
  linc.t_statistics = {ModelCell::of_number(2.0), ModelCell::of_number(1.0)};
  return model;
}

// The names of the elements directly inside `xml` (an element's content).
std::vector<std::string_view> children(std::string_view xml) {
  std::vector<std::string_view> names;
  int depth = 0;
  for (std::size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at + 1)) {
    const std::size_t end = xml.find('>', at);
    if (end == std::string_view::npos) break;
    const std::string_view tag = xml.substr(at + 1, end - at - 1);
    if (tag.front() == '/') {
      --depth;
    } else {
      if (depth == 0) names.push_back(tag.substr(0, tag.find_first_of(" /")));
      if (tag.back() != '/') ++depth;
    }
  }
  return names;
}

// Word refuses a document whose properties are out of the schema's order.
// Each property element the export writes, with its children in that
// order; every occurrence in the document and the styles must keep to it.
void expect_schema_order(std::string_view xml) {
  const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> kOrder = {
      {"w:pPr",
       {"w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:widowControl", "w:tabs",
        "w:spacing", "w:ind", "w:jc", "w:outlineLvl"}},
      {"w:rPr",
       {"w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:sz", "w:szCs", "w:lang"}},
      {"w:tcPr",
       {"w:tcW", "w:gridSpan", "w:vMerge", "w:tcBorders", "w:shd", "w:noWrap", "w:tcMar",
        "w:vAlign"}},
      {"w:tblPr",
       {"w:tblStyle", "w:tblW", "w:jc", "w:tblInd", "w:tblBorders", "w:shd", "w:tblLayout",
        "w:tblCellMar", "w:tblLook"}},
      {"w:tcBorders", {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}},
      {"w:tblBorders", {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}},
  };
  for (const auto& [element, order] : kOrder) {
    const std::string open = "<" + std::string(element) + ">";
    const std::string close = "</" + std::string(element) + ">";
    for (const std::string_view content : all_between(xml, open, close)) {
      std::size_t last = 0;
      for (const std::string_view name : children(content)) {
        const auto at = std::find(order.begin(), order.end(), name);
        EXPECT_NE(at, order.end()) << name << " in " << element;
        const auto index = static_cast<std::size_t>(at - order.begin()) + 1;
        EXPECT_GT(index, last) << name << " out of order in " << open << content;
        last = index;
      }
    }
  }
}

// A label too long for its column, so that its row's cells stand at the
// bottom of the row.
constexpr std::string_view kLongLabel =
    "Lambda of the dependent variable, estimated with every observation of the sample";

TEST(ExportDocx, PropertiesInTheSchemaOrder) {
  ReportModel model = tiny_model();
  model.parts[1].blocks[0].variables[0].rows[0].label = kLongLabel;
  TableOptions options;
  options.groups = {{"Both", 1, 2}};
  for (const std::string& docx :
       {render_docx(model), render_docx(listing_model()),
        render_docx_summary(build_summary_table(model_with_coefficients(), options), {})}) {
    const std::vector<Entry> entries = unzip(docx);
    expect_schema_order(entry(entries, "word/document.xml"));
    expect_schema_order(entry(entries, "word/styles.xml"));
  }
}

// A fixed layout takes the columns' widths from the table's grid: no cell
// repeats its width, and the cells of every row cover the grid exactly.
TEST(ExportDocx, CellsTakeTheirWidthsFromTheGrid) {
  TableOptions options;
  options.groups = {{"Both", 1, 2}};
  for (const std::string& docx :
       {render_docx(tiny_model()), render_docx(listing_model()),
        render_docx_summary(build_summary_table(model_with_coefficients(), options), {})}) {
    const std::string document = document_xml(docx);
    EXPECT_FALSE(has(document, "<w:tcW"));
    const std::vector<std::string_view> found = all_between(document, "<w:tbl>", "</w:tbl>");
    ASSERT_FALSE(found.empty());
    for (const std::string_view table : found) {
      EXPECT_TRUE(has(table, "<w:tblLayout w:type=\"fixed\"/>"));
      int total = 0;
      const std::vector<std::string_view> grid = all_between(table, "<w:gridCol w:w=\"", "\"");
      for (const std::string_view width : grid) total += std::stoi(std::string(width));
      EXPECT_TRUE(has(table, "<w:tblW w:w=\"" + std::to_string(total) + "\" w:type=\"dxa\"/>"));
      for (const std::string_view row : all_between(table, "<w:tr>", "</w:tr>")) {
        std::size_t covered = 0;
        for (const std::string_view cell : all_between(row, "<w:tc>", "</w:tc>")) {
          std::size_t at = 0;
          const std::string_view span = between(cell, "<w:gridSpan w:val=\"", "\"", at);
          covered += at == std::string_view::npos ? 1 : std::stoul(std::string(span));
        }
        EXPECT_EQ(covered, grid.size()) << row;
      }
    }
  }
}

// What a row asks is said by each of its cells: kept with the next row,
// space above, at the bottom of the row where the label breaks into lines.
TEST(ExportDocx, RowPropertiesOnEveryCell) {
  ReportModel model = tiny_model();
  model.parts[1].blocks[0].variables[0].rows[0].label = kLongLabel;
  const std::vector<Table> found = tables(document_xml(render_docx(model)));
  ASSERT_EQ(found.size(), 3u);
  const Table& part2 = found[1];
  ASSERT_EQ(part2.cells.size(), 8u);
  // Row 4: the block's heading; 5: LAMBDA(Y), after a blank line, with
  // its two t-statistic rows under it; 7: the last.
  struct Expected {
    std::size_t row;
    bool keep;
    bool space;
    bool bottom;
  };
  for (const Expected& expected : {Expected{3, false, false, false}, Expected{4, true, true, false},
                                   Expected{5, true, true, true}, Expected{6, true, false, false},
                                   Expected{7, false, false, false}}) {
    for (const std::string& cell : part2.cells[expected.row]) {
      EXPECT_EQ(has(cell, "<w:keepNext/>"), expected.keep) << expected.row << ": " << cell;
      EXPECT_EQ(has(cell, "<w:spacing w:before=\"100\"/>"), expected.space)
          << expected.row << ": " << cell;
      EXPECT_EQ(has(cell, "<w:vAlign w:val=\"bottom\"/>"), expected.bottom)
          << expected.row << ": " << cell;
    }
  }
  // The label keeps the text report's indent (five columns of 45 twips).
  EXPECT_TRUE(has(part2.cells[5][0], "<w:ind w:left=\"225\"/>"));
}

TEST(DocxTextWidth, CharactersOfEscapedUtf8) {
  EXPECT_EQ(docx_text_width(""), 0);
  EXPECT_EQ(docx_text_width("0.12"), 4 * kNarrowCharacter);
  EXPECT_EQ(docx_text_width("Ab"), kWideCharacter + kNarrowCharacter);
  EXPECT_EQ(docx_text_width("&amp;"), kNarrowCharacter);  // an entity: one
  EXPECT_EQ(docx_text_width("a&lt;b"), 3 * kNarrowCharacter);
  EXPECT_EQ(docx_text_width("\xC3\xA9t\xC3\xA9"), 2 * kWideCharacter + kNarrowCharacter);
  EXPECT_EQ(docx_text_width("\xE2\x80\x94"), kWideCharacter);  // em dash: three bytes, one
}

// A table's numbers added one by one (add_number) are the cells
// number_cell makes: the same XML and the same stops, whatever the text.
TEST(DocxTable, AddNumberIsNumberCell) {
  const std::vector<std::pair<std::string_view, std::string_view>> numbers = {
      {"0.12e+03", ""}, {"-1.000", "***"}, {"(3.14)", ""},  {"[12.35]", ""},
      {"12", "*"},      {"LAM 3", ""},     {"Fixed", ""},   {"[0.01, 0.15]", ""},
      {"", ""},         {"0,250", ""},     {"1,5.0", ""},   {"a&b<1.5>", ""},
      {"\xE9.5", ""},   {"2.5", "<*>"},    {"(fixed)", ""}, {"-0.0123", "**"}};
  for (const DecimalMark mark : {DecimalMark::point, DecimalMark::comma}) {
    DocxTable added = DocxTable::label_and_values(2, 9000, mark);
    DocxTable made = DocxTable::label_and_values(2, 9000, mark);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const auto& [text, marks] = numbers[i];
      DocxRowFormat format;
      format.keep_with_next = i % 2 == 0;
      format.rule_above = i % 5 == 0;
      added.start_row(format);
      made.start_row(format);
      added.add_cell(number_cell("label"));
      made.add_cell(number_cell("label"));
      added.add_number(text, marks);
      made.add_cell(number_cell(text, marks));
      added.add_number(numbers[numbers.size() - 1 - i].first);
      made.add_cell(number_cell(numbers[numbers.size() - 1 - i].first));
    }
    DocxBody from_added;
    DocxBody from_made;
    added.render(from_added);
    made.render(from_made);
    EXPECT_EQ(from_added.xml, from_made.xml);
    EXPECT_EQ(from_added.decimal_stops, from_made.decimal_stops);
    EXPECT_FALSE(from_added.decimal_stops.empty());
  }
}

// The stop a decimal cell names is among the body's, which styles.xml
// defines, also for a number across two columns.
TEST(DocxTable, EveryStopACellNamesIsTheBodys) {
  DocxTable table({3000, 1500, 1500}, DecimalMark::point);
  DocxRow row;
  row.cells = {number_cell("label"), number_cell("12.5")};
  row.cells.back().span = 2;
  table.add_row(row);
  DocxBody body;
  table.render(body);
  const std::vector<std::string_view> named = all_between(body.xml, "w:val=\"TD", "\"");
  ASSERT_EQ(named.size(), 1u);
  EXPECT_EQ(body.decimal_stops, std::vector<int>{std::stoi(std::string(named[0]))});
  EXPECT_TRUE(has(body.xml, "<w:gridSpan w:val=\"2\"/>"));
}

TEST(ExportDocx, TextsEscapedAndTheLanguageSet) {
  ReportModel model = tiny_model();
  ExportOptions options;
  options.table.title = "Income & <rent> \"2024\"\x07";
  options.table.note = "Source: 'survey'";
  const std::vector<Entry> entries = unzip(render_docx(model, options));
  const std::string escaped_title = "Income &amp; &lt;rent&gt; &quot;2024&quot;\xEF\xBF\xBD";
  const std::vector<std::string> found = paragraphs(entry(entries, "word/document.xml"));
  ASSERT_GE(found.size(), 2u);
  EXPECT_EQ(found.front(), "Heading1: " + escaped_title);
  EXPECT_EQ(found.back(), "TableNote: Source: &apos;survey&apos;");
  const std::string core = entry(entries, "docProps/core.xml");
  EXPECT_TRUE(has(core, "<dc:title>" + escaped_title + "</dc:title>"));
  EXPECT_TRUE(has(core, "<dc:language>en-GB</dc:language>"));
  EXPECT_TRUE(has(entry(entries, "word/styles.xml"), "<w:lang w:val=\"en-GB\"/>"));
  EXPECT_TRUE(has(entry(entries, "word/settings.xml"), "<w:decimalSymbol w:val=\".\"/>"));

  model.language = Language::french;
  const std::vector<Entry> french = unzip(render_docx(model));
  EXPECT_TRUE(has(entry(french, "word/styles.xml"), "<w:lang w:val=\"fr-FR\"/>"));
  EXPECT_TRUE(has(entry(french, "docProps/core.xml"), "<dc:language>fr-FR</dc:language>"));
  // French numbers have a decimal comma, and the decimal stops line up on it.
  EXPECT_TRUE(has(entry(french, "word/settings.xml"), "<w:decimalSymbol w:val=\",\"/>"));
  const std::vector<Table> found_french = tables(entry(french, "word/document.xml"));
  ASSERT_EQ(found_french.size(), 3u);
  EXPECT_EQ(found_french[1].texts[5], (std::vector<std::string>{"LAMBDA(Y)", "0,250", "1,000"}));
  EXPECT_GT(DecimalStops(entry(french, "word/styles.xml")).of(found_french[1].cells[5][1]), 0);
}

TEST(ExportDocx, PartsLeftOutAndTheLandscapePage) {
  ReportModel model = tiny_model();
  model.parts[1].included = false;
  const std::string document = document_xml(render_docx(model));
  EXPECT_EQ(paragraphs(document),
            (std::vector<std::string>{"Heading2: PART I. Presented statistics",
                                      "Heading2: PART III. General statistics"}));
  EXPECT_EQ(tables(document).size(), 2u);
  EXPECT_FALSE(has(document, "Box-Cox"));
  // A4 portrait for two variants.
  EXPECT_TRUE(has(document, "<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"));

  // Six variants do not fit across a portrait page; five do.
  TableOptions options;
  SummaryTable summary = build_summary_table(tiny_model(), options);
  summary.column_titles = {"A", "B", "C", "D", "E"};
  EXPECT_TRUE(has(document_xml(render_docx_summary(summary, {})), "w:h=\"16838\"/>"));
  summary.column_titles.push_back("F");
  const std::string wide = document_xml(render_docx_summary(summary, {}));
  EXPECT_TRUE(has(wide, "<w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>"));
  EXPECT_EQ(tables(wide)[0].texts[0], (std::vector<std::string>{"", "A", "B", "C", "D", "E", "F"}));
}

TEST(ExportDocx, NoVariantsLeavesTheLabelColumn) {
  const std::vector<Table> found =
      tables(document_xml(render_docx(tabvar_export_test::tiny_model_without_variants())));
  ASSERT_EQ(found.size(), 3u);
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(found[2].texts, (Rows{{"Name of the variant"},
                                  {"Model type"},
                                  {"Version number of the variant"},
                                  {"Dependent variable in the variant"},
                                  {"Sample     - Number of observations"}}));
}

TEST(ExportDocx, ListOnlyRunAsTwoTables) {
  const std::vector<Entry> entries = unzip(render_docx(listing_model()));
  const std::string document = entry(entries, "word/document.xml");
  EXPECT_EQ(paragraphs(document),
            (std::vector<std::string>{"Heading2: Blocs de variables", "Heading2: Matrices"}));
  const std::vector<Table> found = tables(document);
  ASSERT_EQ(found.size(), 2u);
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(found[0].texts, (Rows{{"Nom", "Description", "Type"},
                                  {"SIZE", "Taille du logement", ""},
                                  {"SURF", "Superficie (m\xC2\xB2)", "1"},
                                  {"GARDEN", "Jardin; &quot;potager&quot;", "2"},
                                  {"EMPTY", "Bloc vide", ""}}));
  EXPECT_EQ(found[0].header, (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(found[1].texts, (Rows{{"Nom", "Description"}, {"WCONT", "Contigu\xC3\xAFt\xC3\xA9"}}));
  EXPECT_TRUE(has(entry(entries, "word/styles.xml"), "<w:lang w:val=\"fr-FR\"/>"));
}

TEST(ExportDocxSummary, ValuesMarksStatisticsFooterAndNotes) {
  TableOptions options;
  options.groups = {{"Both & all", 1, 2}};
  options.note = "Our note.";
  const SummaryTable summary = build_summary_table(model_with_coefficients(), options);
  const std::vector<Entry> entries = unzip(render_docx_summary(summary, {}));
  const std::string document = entry(entries, "word/document.xml");
  const DecimalStops stops(entry(entries, "word/styles.xml"));
  const std::vector<Table> found = tables(document);
  ASSERT_EQ(found.size(), 1u);
  using Rows = std::vector<std::vector<std::string>>;
  // Three significant digits; marks right after the value; t in
  // parentheses with two decimals under it.
  EXPECT_EQ(found[0].texts, (Rows{{"", "Both &amp; all"},
                                  {"", "BASE", "SPATIAL"},
                                  {"Household income"},
                                  {"Log of income", "0.500**", "0.0200"},
                                  {"", "(2.00)", "(1.00)"},
                                  {"Box-Cox Transformations"},
                                  {"LAMBDA(Y)", "0.250**", "1.00"},
                                  {"", "(2.00)", "(fixed)"},
                                  {"Observations", "100", "120"}}));
  EXPECT_EQ(found[0].header,
            (std::vector<bool>{true, true, false, false, false, false, false, false, false}));
  // The group spans both columns with a rule under it.
  const std::string& group = found[0].cells[0][1];
  EXPECT_TRUE(has(group, "<w:gridSpan w:val=\"2\"/>"));
  EXPECT_TRUE(has(group, "<w:bottom w:val=\"single\""));
  // The marks are a run after the number's, which sits on the decimal stop.
  const std::string& value = found[0].cells[3][1];
  EXPECT_TRUE(has(value,
                  "<w:r><w:t>0.500</w:t></w:r>"
                  "<w:r><w:t>**</w:t></w:r></w:p>"));
  EXPECT_EQ(stops.of(value), stops.of(found[0].cells[4][1]));
  EXPECT_EQ(stops.of(value), stops.of(found[0].cells[8][1]));
  EXPECT_GT(stops.of(value), 0);
  EXPECT_EQ(stops.of(found[0].cells[7][2]), -1);  // (fixed)
  // The footer follows a rule.
  EXPECT_TRUE(has(found[0].cells[8][0], "<w:top w:val=\"single\""));

  const std::vector<std::string> notes = paragraphs(document);
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0],
            "TableNote: Conditional t-statistics in parentheses; for the parameters, "
            "t-statistics against 0.");
  EXPECT_EQ(notes[1],
            "TableNote: * p &lt; 0.10, ** p &lt; 0.05, *** p &lt; 0.01 (two-sided, from the "
            "t-statistic and the normal distribution).");
  EXPECT_EQ(notes[2], "TableNote: fixed: the parameter was held fixed, not estimated.");
  EXPECT_EQ(notes[3], "TableNote: Our note.");
}

TEST(ExportDocxSummary, IntervalsRightAlignedInFrench) {
  TableOptions options;
  options.statistic = Statistic::ci;
  options.title = "Tableau 1";
  ReportModel model = model_with_coefficients();
  model.language = Language::french;
  const SummaryTable summary = build_summary_table(model, options);
  const std::vector<Entry> entries = unzip(render_docx_summary(summary, {}));
  const std::string document = entry(entries, "word/document.xml");
  const DecimalStops stops(entry(entries, "word/styles.xml"));
  EXPECT_EQ(paragraphs(document).front(), "Heading1: Tableau 1");
  const std::vector<Table> found = tables(document);
  ASSERT_EQ(found.size(), 1u);
  // 0.5 +- 1.96 x 0.25 and 0.02 +- 1.96 x 0.02, three significant
  // digits, decimal commas, a semicolon between the bounds.
  EXPECT_EQ(found[0].texts[2], (std::vector<std::string>{"Log of income", "0,500**", "0,0200"}));
  EXPECT_EQ(found[0].texts[3],
            (std::vector<std::string>{"", "[0,0100; 0,990]", "[-0,0192; 0,0592]"}));
  for (const std::size_t column : {1u, 2u}) {
    EXPECT_EQ(stops.of(found[0].cells[3][column]), -1);
    EXPECT_TRUE(has(found[0].cells[3][column], "<w:jc w:val=\"right\"/>"));
    EXPECT_GT(stops.of(found[0].cells[2][column]), 0);
  }
}

}  // namespace
}  // namespace tabvar
