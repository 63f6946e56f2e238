// Markdown of models built by hand: one heading and pipe table per PART,
// aligned columns, the text report's rounding, escaped texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tabvar/export/export.h"
#include "tests/tabvar/export_test_models.h"

namespace tabvar {
namespace {

using tabvar_export_test::listing_model;
using tabvar_export_test::tiny_model;
using tabvar_export_test::tiny_model_without_variants;

// Pads a label cell to its column's width, counted in characters; e.g. "Name of the variant" is 19
// characters, and sp(21) brings it to PART I's 40.
std::string sp(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}
// Builds the dash run of a separator row: a left-aligned column is ":" plus width-1 dashes, and a
// right-aligned one is width-1 dashes then ":".
std::string dashes(int count) {
  return std::string(static_cast<std::size_t>(count), '-');
}

// Ends every text with a newline, the last one included, so joined rows match output whose table
// lines all end in "\n".
std::string lines(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts) out += text + "\n";
  return out;
}

// Compares the whole rendering byte for byte, so any change in padding, rounding, escaping or
// order of the parts fails here.
TEST(ExportMarkdown, TinyModel) {
  // PART I columns: 40 characters (the escaped special label), 8, 11.
  const std::string part1 = lines({
      "| Name of the variant" + sp(21) + " |     BASE |     SPATIAL |",
      "| :" + dashes(39) + " | " + dashes(7) + ": | " + dashes(10) + ": |",
      "| Model type" + sp(30) + " |    R-4.6 |       R-4.6 |",
      "| Version number of the variant" + sp(11) + " |        1 |           2 |",
      "| Dependent variable in the variant" + sp(7) + " |     LOGY |           Y |",
      "| Reference variable X\\_ref for M.R.S." + sp(4) + " |     LINC |        LINC |",
      "| **INCOME \xE2\x80\x94 Household income**" + sp(11) + " | " + sp(8) + " | " + sp(11) + " |",
      "| *Log of income* (LINC) (Dummy)" + sp(10) + " | " + sp(8) + " | " + sp(11) + " |",
      "| BETA coefficient" + sp(24) + " | 0.12e+03 | " + sp(11) + " |",
      "| t \"d\xC3\xA9"
      "f\", a;b 50% \\$\\_\\#{}\\~^\\\\\\|\\<\\>\\*\\& |    (NaN) | (-Infinity) |",
      "| " + sp(40) + " |    LAM 1 |      LAM 12 |",
  });
  // PART II columns: 33, 7, 7; no reference row.
  const std::string part2 = lines({
      "| Name of the variant" + sp(14) + " |    BASE | SPATIAL |",
      "| :" + dashes(32) + " | ------: | ------: |",
      "| Model type" + sp(23) + " |   R-4.6 |   R-4.6 |",
      "| Version number of the variant" + sp(4) + " |       1 |       2 |",
      "| Dependent variable in the variant |    LOGY |       Y |",
      "| **Box-Cox Transformations**" + sp(6) + " |         |         |",
      "| LAMBDA(Y)" + sp(24) + " |   0.250 |   1.000 |",
      "| " + sp(33) + " |  (2.00) |   Fixed |",
      "| " + sp(33) + " | [-7.50] |         |",
  });
  // PART III columns: 35, 5, 7.
  const std::string part3 = lines({
      "| Name of the variant" + sp(16) + " |  BASE | SPATIAL |",
      "| :" + dashes(34) + " | ----: | ------: |",
      "| Model type" + sp(25) + " | R-4.6 |   R-4.6 |",
      "| Version number of the variant" + sp(6) + " |     1 |       2 |",
      "| Dependent variable in the variant" + sp(2) + " |  LOGY |       Y |",
      "| Sample     - Number of observations |   100 |     120 |",
  });
  // Each heading is followed by a blank line, and a blank line separates a table from the next
  // heading. PART II puts its note line, with escaped brackets, before its table, and nothing
  // follows PART III's last row.
  const std::string expected = "## PART I. Presented statistics\n\n" + part1 +
                               "\n## PART II. Parameters\n\n"
                               "t-statistic unconditional (=0) \\[=1\\]\n\n" +
                               part2 + "\n## PART III. General statistics\n\n" + part3;
  EXPECT_EQ(expected, render_markdown(tiny_model()));
}

// With no variants only the label column is left, still 35 wide because "Sample     - Number of
// observations" is 35 characters.
TEST(ExportMarkdown, NoVariantsLeavesTheLabelColumn) {
  const std::string part3 = lines({
      "| Name of the variant" + sp(16) + " |",
      "| :" + dashes(34) + " |",
      "| Model type" + sp(25) + " |",
      "| Version number of the variant" + sp(6) + " |",
      "| Dependent variable in the variant" + sp(2) + " |",
      "| Sample     - Number of observations |",
  });
  const std::string markdown = render_markdown(tiny_model_without_variants());
  const std::string heading = "## PART III. General statistics\n\n";
  // ASSERT stops the test before substr could be handed npos.
  ASSERT_NE(std::string::npos, markdown.find(heading));
  // Taking everything from the heading on also requires PART III to be the last thing in the
  // output.
  EXPECT_EQ(heading + part3, markdown.substr(markdown.find(heading)));
}

// A label as the model holds it, and the text expected at the start of its table row.
struct EscapeCase {
  std::string label;  // ISO 8859-1
  std::string cell;   // Markdown, UTF-8
};

TEST(ExportMarkdown, TextsEscaped) {
  const std::vector<EscapeCase> cases = {
      {"a|b", "a\\|b"},
      {"back\\slash", "back\\\\slash"},
      {"*not bold* _nor this_", "\\*not bold\\* \\_nor this\\_"},
      {"<b>tag</b> &amp;", "\\<b\\>tag\\</b\\> \\&amp;"},
      {"[link](url) `code`", "\\[link\\](url) \\`code\\`"},
      {"$x$ ~~y~~ #1", "\\$x\\$ \\~\\~y\\~\\~ \\#1"},
      {"  \xC9t\xE9  ", "\xC3\x89t\xC3\xA9"},
      {"bell\x07", "bell\xEF\xBF\xBD"},
  };
  for (const EscapeCase& c : cases) {
    // Each case starts from a fresh model, so an earlier label cannot linger; parts[2] is PART
    // III, whose first row label is replaced.
    ReportModel model = tiny_model();
    model.parts[2].blocks[0].variables[0].rows[0].label = c.label;
    const std::string markdown = render_markdown(model);
    // The leading "\n| " and the trailing space pin the text to the start of the label cell, so
    // trimming of outer spaces is checked as well as escaping.
    EXPECT_NE(std::string::npos, markdown.find("\n| " + c.cell + " ")) << c.label;
  }
}

// UTF-8 characters in a line.
std::size_t characters(const std::string& line) {
  // Counts bytes that are not continuation bytes (10xxxxxx), so a two-byte UTF-8 sequence counts
  // once.
  return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The ISO 8859-1 letters in the variant name, label and block title take one more byte each in
// UTF-8, so padding by bytes would misalign the pipes.
TEST(ExportMarkdown, PipesAlignedByCharactersNotBytes) {
  ReportModel model = tiny_model();
  model.language = Language::french;
  model.variants[1].name = "\xC9T\xC9    ";
  model.parts[0].blocks[0].variables[0].rows[0].label = "\xC9lasticit\xE9 de Y";
  model.parts[0].blocks[0].title = "M\xE9nage";
  std::istringstream markdown(render_markdown(model));
  std::size_t table_width = 0;
  int table_lines = 0;
  for (std::string line; std::getline(markdown, line);) {
    // Any non-table line ends a table, so each table is measured on its own.
    if (line.empty() || line[0] != '|') {
      table_width = 0;
      continue;
    }
    // The first line of each table sets the width the others must match.
    if (table_width == 0) table_width = characters(line);
    EXPECT_EQ(table_width, characters(line)) << line;
    ++table_lines;
  }
  // The table lines of PARTs I, II and III, as in the TinyModel expectations: 11, 9 and 6.
  EXPECT_EQ(11 + 9 + 6, table_lines);
}

// Listings render as tables under French headings. Block rows are bold with an empty type cell,
// even for a block with no members, and the type column is right-aligned.
TEST(ExportMarkdown, ListOnlyRunAsTables) {
  const std::string expected = "## Blocs de variables\n\n" +
                               lines({
                                   "| Nom       | Description            | Type |",
                                   "| :-------- | :--------------------- | ---: |",
                                   "| **SIZE**  | **Taille du logement** |      |",
                                   "| SURF      | Superficie (m\xC2\xB2)        |    1 |",
                                   "| GARDEN    | Jardin; \"potager\"      |    2 |",
                                   "| **EMPTY** | **Bloc vide**          |      |",
                               }) +
                               "\n## Matrices\n\n" +
                               lines({
                                   "| Nom   | Description |",
                                   "| :---- | :---------- |",
                                   "| WCONT | Contigu\xC3\xAFt\xC3\xA9  |",
                               });
  EXPECT_EQ(expected, render_markdown(listing_model()));
}

// A French report's full table: French notes, decimal commas in the
// report's rounding, or N decimals with --digits; the title above, the
// note under, a part left out by --parts absent.
TEST(ExportMarkdown, FrenchNumbersTitleNoteAndPartsLeftOut) {
  ReportModel model = tiny_model();
  model.language = Language::french;
  model.parts[1].included = false;
  ExportOptions options;
  options.table.title = "Salaires";
  options.table.note = "Source : enqu\xEAte.";
  const std::string markdown = render_markdown(model, options);
  // The title is a level-one heading at offset 0, directly before PART I.
  EXPECT_EQ(0u, markdown.find("# Salaires\n\n## PART I")) << markdown;
  // The French wording replaces "(Dummy)" in the label.
  EXPECT_NE(std::string::npos, markdown.find("| *Log of income* (LINC) (Muette) "));
  EXPECT_NE(std::string::npos, markdown.find("| 0,12e+03 |"));
  EXPECT_EQ(std::string::npos, markdown.find("## PART II\n")) << "left out";
  EXPECT_NE(std::string::npos, markdown.find("## PART III"));
  // 20 is the byte length of the searched text (1 + 13 + 2 + 3 + 1), so the note, converted to
  // UTF-8, must be the final line of the output.
  EXPECT_EQ(markdown.size() - 20, markdown.rfind("\nSource : enqu\xC3\xAAte.\n"));
  // With a digit count, estimates get exactly that many decimals, but the observation count stays
  // an integer.
  options.table.digits = 2;
  const std::string with_digits = render_markdown(model, options);
  EXPECT_NE(std::string::npos, with_digits.find("| 123,40 |"));
  EXPECT_NE(std::string::npos, with_digits.find(" 100 |")) << "counts stay integers";
  EXPECT_EQ(std::string::npos, with_digits.find("100,00"));
  // An explicit decimal mark overrides the one of the language.
  options.table.decimal_mark = DecimalMark::point;
  EXPECT_NE(std::string::npos, render_markdown(model, options).find("| 123.40 |"));
}

}  // namespace
}  // namespace tabvar
