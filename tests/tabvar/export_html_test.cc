// The HTML page: frame and language, one table per PART with a column per
// variant, the title block as table head, group rows, values split at the
// decimal point, escaping, the inline plot, and a list-only run's tables.
// Expected texts follow from the tiny models of export_test_models.h.

#include <gtest/gtest.h>

#include <string>

#include "tabvar/export/export.h"
#include "tabvar/export/html_cells.h"
#include "tests/tabvar/export_test_models.h"

namespace tabvar {
namespace {

using tabvar_export_test::listing_model;
using tabvar_export_test::tiny_model;

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
    ++found;
  }
  return found;
}

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The <table> elements of a page, in order.
std::vector<std::string> tables(const std::string& html) {
  std::vector<std::string> found;
  for (auto at = html.find("<table"); at != std::string::npos; at = html.find("<table", at + 1)) {
    found.push_back(html.substr(at, html.find("</table>", at) - at));
  }
  return found;
}

// The lead stays in the cell; from the decimal mark on, the text (and
// the marks) go into the box whose left edge is where the marks line up.
TEST(ExportHtmlCells, NumbersAreCutAtTheirDecimalMark) {
  struct Case {
    const char* text;
    DecimalMark mark;
    const char* marks;
    const char* markup;
  };
  constexpr DecimalMark point = DecimalMark::point;
  constexpr DecimalMark comma = DecimalMark::comma;
  const Case cases[] = {
      {"0.355", point, "", R"(0<span class="f">.355</span>)"},
      {"-12.345", point, "", R"(-12<span class="f">.345</span>)"},
      {"0.0832", point, "***", R"(0<span class="f">.0832<sup>***</sup></span>)"},
      // An integer ends where the marks stand: an empty box follows it.
      {"120", point, "", R"(120<span class="f"></span>)"},
      {"-1893", point, "*", R"(-1893<span class="f"><sup>*</sup></span>)"},
      // Exponents belong with the decimals.
      {"0.12e+03", point, "", R"(0<span class="f">.12e+03</span>)"},
      {"1.50e-07", point, "", R"(1<span class="f">.50e-07</span>)"},
      {"-2,5e+04", comma, "", R"(-2<span class="f">,5e+04</span>)"},
      // Brackets: the opening one with the lead, the closing one in the box.
      {"(3.14)", point, "", R"((3<span class="f">.14)</span>)"},
      {"(-0.03)", point, "", R"((-0<span class="f">.03)</span>)"},
      {"[1234.]", point, "", R"([1234<span class="f">.]</span>)"},
      // Values that are not finite stand where an integer would.
      {"NaN", point, "", R"(NaN<span class="f"></span>)"},
      {"-Inf", point, "", R"(-Inf<span class="f"></span>)"},
      {"(-Infinity)", point, "", R"((-Infinity<span class="f">)</span>)"},
      // The decimal comma; a point is then no mark.
      {"-0,0896", comma, "**", R"(-0<span class="f">,0896<sup>**</sup></span>)"},
      {"(12,63)", comma, "", R"((12<span class="f">,63)</span>)"},
      // An interval lines up on its first number's mark; a separator is
      // not a mark, even the comma of a point table.
      {"[0.012, 0.154]", point, "", R"([0<span class="f">.012, 0.154]</span>)"},
      {"[1235, 1240]", point, "", R"([1235<span class="f">, 1240]</span>)"},
      {"[-0,864; -0,375]", comma, "", R"([-0<span class="f">,864; -0,375]</span>)"},
      // Words are centred over the numbers; ISO 8859-1 becomes UTF-8.
      {"Fixed", point, "", R"(<span class="w">Fixed</span>)"},
      {"LAM 12", point, "", R"(<span class="w">LAM 12</span>)"},
      {"(fix\xE9)", comma, "", "<span class=\"w\">(fix\xC3\xA9)</span>"},
      {"Infra", point, "", R"(<span class="w">Infra</span>)"},
      {"-", point, "", R"(<span class="w">-</span>)"},
      {"(", point, "", R"(<span class="w">(</span>)"},
      {"a<b", point, "", R"(<span class="w">a&lt;b</span>)"},
      {"", point, "", ""},
  };
  for (const Case& c : cases) {
    std::string markup;
    append_aligned(markup, CellText(c.text, c.mark), c.marks);
    EXPECT_EQ(markup, c.markup) << c.text;
  }
}

TEST(ExportHtmlCells, ColumnsCountTheWidestLeadBoxAndWord) {
  NumberColumns columns;
  EXPECT_EQ(columns.value_width(), 0);
  EXPECT_EQ(columns.style_attribute(), R"( style="--l:0ch;--f:0ch")");
  // In tenths of ch: 10 a character, 6 a mark.
  columns.add(CellText("-0.0896", DecimalMark::point), 3);  // lead 2, box ".0896***" 5 + 3 marks
  columns.add(CellText("(11.84)", DecimalMark::point));     // lead 3, box 4
  columns.add(CellText("412", DecimalMark::point));         // lead 3, box 0
  columns.add(CellText("(fixed)", DecimalMark::point));     // a word of 7
  EXPECT_EQ(columns.lead, 30);
  EXPECT_EQ(columns.rest, 68);
  EXPECT_EQ(columns.words, 70);
  EXPECT_EQ(columns.value_width(), 10);  // 9.8 rounded up
  EXPECT_EQ(columns.style_attribute(), R"( style="--l:3ch;--f:6.8ch")");
  columns.add(CellText("-1.50e-07", DecimalMark::point));  // box 7
  EXPECT_EQ(columns.style_attribute(), R"( style="--l:3ch;--f:7ch")");
  columns.add(CellText("Coefficient held fixed", DecimalMark::point));
  EXPECT_EQ(columns.value_width(), 22);
}

TEST(ExportHtmlCells, FullTableCellsHaveThePaperRounding) {
  struct Case {
    ModelCell cell;
    CellLayout layout;
    Language language;
    NumberStyle style;
    const char* markup;
  };
  const NumberStyle point{};
  const NumberStyle comma{std::nullopt, DecimalMark::comma};
  const NumberStyle two_decimals{2, DecimalMark::point};
  const Case cases[] = {
      {ModelCell::of_number(-1.0), CellLayout::fixed, Language::english, point,
       R"(<td>-1<span class="f">.000</span></td>)"},
      {ModelCell::of_number(2.0), CellLayout::t_statistic, Language::english, point,
       R"(<td>(2<span class="f">.00)</span></td>)"},
      {ModelCell::of_number(-7.5), CellLayout::t_against_one, Language::english, point,
       R"(<td>[-7<span class="f">.50]</span></td>)"},
      {ModelCell::of_number(123.4), CellLayout::exponent, Language::french, comma,
       R"(<td>0<span class="f">,12e+03</span></td>)"},
      {ModelCell::of_number(0.25), CellLayout::fixed, Language::french, comma,
       R"(<td>0<span class="f">,250</span></td>)"},
      // --digits: that many decimals, t-statistics two.
      {ModelCell::of_number(1.0 / 3.0), CellLayout::fixed, Language::english, two_decimals,
       R"(<td>0<span class="f">.33</span></td>)"},
      {ModelCell::of_number(123.4), CellLayout::exponent, Language::english, two_decimals,
       R"(<td>123<span class="f">.40</span></td>)"},
      {ModelCell::of_number(3.14159), CellLayout::t_statistic, Language::english,
       NumberStyle{5, DecimalMark::point}, R"(<td>(3<span class="f">.14)</span></td>)"},
      {ModelCell::of_count(412), CellLayout::count, Language::english, two_decimals,
       R"(<td>412<span class="f"></span></td>)"},
      {ModelCell::held_fixed(), CellLayout::t_statistic, Language::english, point,
       "<td><span class=\"w\">Fixed</span></td>"},
      {ModelCell::held_fixed(), CellLayout::t_statistic, Language::french, comma,
       "<td><span class=\"w\">Fixe</span></td>"},
      {ModelCell::of_count(12), CellLayout::lam_group, Language::english, point,
       "<td><span class=\"w\">LAM 12</span></td>"},
      {ModelCell{}, CellLayout::lam_group, Language::english, point, "<td></td>"},
      {ModelCell{}, CellLayout::fixed, Language::english, point, "<td></td>"},
  };
  for (const Case& c : cases) {
    std::string markup;
    NumberColumns columns;
    append_value_cell(markup, c.cell, c.layout, c.language, c.style, columns);
    EXPECT_EQ(markup, c.markup) << c.markup;
  }
}

TEST(ExportHtml, SelfContainedHtml5PageInTheReportLanguage) {
  ReportModel model = tiny_model();
  const std::string english = render_html(model);
  EXPECT_EQ(
      english.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">", 0),
      0u);
  EXPECT_TRUE(has(english, "<title>Comparison of variants</title>"));
  EXPECT_EQ(count(english, "<style>"), 1u);
  EXPECT_TRUE(english.ends_with("</body>\n</html>\n"));
  for (const char* outside : {"<script", "<link", "src=", "href=", "url(", "@import", "<img"}) {
    EXPECT_FALSE(has(english, outside)) << outside;
  }
  // The plot, inline, without the XML declaration of the SVG export.
  EXPECT_EQ(count(english, "<svg xmlns=\"http://www.w3.org/2000/svg\""), 1u);
  EXPECT_FALSE(has(english, "<?xml"));
  EXPECT_LT(english.find("<figure class=\"plot\">\n<svg"), english.find("<table"));

  model.language = Language::french;
  const std::string french = render_html(model);
  EXPECT_TRUE(has(french, "<html lang=\"fr\">"));
  EXPECT_TRUE(has(french, "<title>Comparaison des variantes</title>"));
}

TEST(ExportHtml, OneTablePerPartWithAColumnPerVariant) {
  const std::string html = render_html(tiny_model());
  const auto found = tables(html);
  ASSERT_EQ(found.size(), 3u);
  const char* captions[] = {
      "<caption>PART I. Presented statistics</caption>",
      ("<caption>PART II. Parameters<span class=\"note\">t-statistic unconditional (=0) "
       "[=1]</span></caption>"),
      "<caption>PART III. General statistics</caption>",
  };
  for (std::size_t p = 0; p < 3; ++p) {
    // Every table has the page's columns: the labels' column as wide as
    // the longest label, "Reference variable X_ref for M.R.S." (35) and
    // padding (2); value columns for "(-Infinity" before the marks and
    // ".12e+03" after (17) and padding; boxes of 7.
    EXPECT_TRUE(
        found[p].starts_with("<table class=\"part\" style=\"--l:10ch;--f:7ch\">\n<caption>"))
        << p;
    EXPECT_TRUE(has(found[p],
                    "</caption>\n<colgroup><col style=\"width:37ch\"><col span=\"2\" "
                    "style=\"width:19ch\"></colgroup>\n<thead>"))
        << p;
    EXPECT_TRUE(has(found[p], captions[p])) << p;
    EXPECT_EQ(count(found[p], "<th scope=\"col\">"), 2u) << p;
    EXPECT_TRUE(has(found[p],
                    "<tr><th scope=\"row\">Name of the variant</th>"
                    "<th scope=\"col\">BASE</th><th scope=\"col\">SPATIAL</th></tr>"))
        << p;
    EXPECT_TRUE(has(found[p], "<tr><th scope=\"row\">Model type</th><td>R-4.6</td><td>R-4.6</td>"))
        << p;
    EXPECT_TRUE(has(found[p],
                    "<tr><th scope=\"row\">Dependent variable in the variant</th>"
                    "<td>LOGY</td><td>Y</td></tr>"))
        << p;
    // X_ref heads PART I only.
    EXPECT_EQ(has(found[p],
                  "<th scope=\"row\">Reference variable X_ref for M.R.S.</th>"
                  "<td>LINC</td><td>LINC</td>"),
              p == 0)
        << p;
    // Every body row has the label cell and one cell per variant.
    const auto body = found[p].substr(found[p].find("</thead>"));
    const std::size_t rows = count(body, "<th scope=\"row\"");
    EXPECT_GT(rows, 0u) << p;
    EXPECT_EQ(count(body, "<td>"), 2 * rows) << p;
  }
  const auto none = tables(render_html(tabvar_export_test::tiny_model_without_variants()));
  ASSERT_EQ(none.size(), 3u);
  for (const std::string& table : none) EXPECT_EQ(count(table, "<th scope=\"col\">"), 0u);
}

TEST(ExportHtml, TitleNoteAndThePartsKept) {
  ReportModel model = tiny_model();
  model.parts[0].included = false;
  ExportOptions options;
  options.table.title =
      "Prices & <rents> in Qu\xE9"
      "bec";
  options.table.note = "Source: census \"2021\".";
  const std::string html = render_html(model, options);
  EXPECT_TRUE(has(html,
                  "<title>Prices &amp; &lt;rents&gt; in Qu\xC3\xA9"
                  "bec</title>"));
  EXPECT_TRUE(has(html,
                  "<h1>Prices &amp; &lt;rents&gt; in Qu\xC3\xA9"
                  "bec</h1>"));
  const auto found = tables(html);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(has(found[0], "<caption>PART II. Parameters"));
  EXPECT_TRUE(has(found[1], "<caption>PART III. General statistics</caption>"));
  EXPECT_FALSE(has(html, "PART I."));
  // The note follows the last table.
  EXPECT_TRUE(html.ends_with(
      "</table>\n<p class=\"note\">Source: census &quot;2021&quot;.</p>\n</body>\n</html>\n"));
  // Without PART I, the widest label is PART III's observations, 31
  // characters once its blanks collapse, indented by 3; the widest
  // numbers "[-7" ".50]" and the names (SPATIAL: 7 capitals, 9ch) set
  // the value columns.
  for (const std::string& table : found) {
    EXPECT_TRUE(table.starts_with("<table class=\"part\" style=\"--l:3ch;--f:4ch\">"));
    EXPECT_TRUE(has(table,
                    "<colgroup><col style=\"width:36ch\"><col span=\"2\" "
                    "style=\"width:11ch\"></colgroup>"));
  }
}

TEST(ExportHtml, DecimalCommaInFrenchUnlessAskedOtherwise) {
  ReportModel model = tiny_model();
  model.language = Language::french;
  const std::string french = render_html(model);
  EXPECT_TRUE(has(
      french, "<td>0<span class=\"f\">,250</span></td><td>1<span class=\"f\">,000</span></td>"));
  EXPECT_TRUE(has(
      french, "<td>(2<span class=\"f\">,00)</span></td><td><span class=\"w\">Fixe</span></td>"));
  EXPECT_TRUE(has(french, "<td>0<span class=\"f\">,12e+03</span></td>"));
  EXPECT_FALSE(has(french, "<span class=\"f\">."));
  ExportOptions options;
  options.table.decimal_mark = DecimalMark::point;
  options.table.digits = 1;
  const std::string point = render_html(model, options);
  // One decimal for values, two for t-statistics.
  EXPECT_TRUE(has(point, "<span class=\"f\">.2</span></td><td>1<span class=\"f\">.0</span></td>"));
  EXPECT_TRUE(has(point, "<td>[-7<span class=\"f\">.50]</span></td>"));
  EXPECT_TRUE(
      has(point, "<td>(2<span class=\"f\">.00)</span></td><td><span class=\"w\">Fixe</span></td>"));
  EXPECT_TRUE(has(point, "<td>123<span class=\"f\">.4</span></td>"));
  EXPECT_FALSE(has(point, "<span class=\"f\">,"));
}

TEST(ExportHtml, GroupRowsLabelsAndValuesOfTheParts) {
  const std::string html = render_html(tiny_model());
  const char* expected[] = {
      // PART I: the block, the category with its type note, its rows.
      "<tbody>\n<tr class=\"block\"><th scope=\"rowgroup\" colspan=\"3\"><span "
      "class=\"name\">INCOME</span> Household income</th></tr>\n",
      "<tr class=\"variable\"><th colspan=\"3\">Log of income <span class=\"name\">LINC</span> "
      "(Dummy)</th></tr>\n",
      "<tr><th scope=\"row\" style=\"padding-left:2.5ch\">BETA coefficient</th>"
      "<td>0<span class=\"f\">.12e+03</span></td><td></td></tr>\n",
      "<tr class=\"continued\"><th scope=\"row\"></th><td><span class=\"w\">LAM "
      "1</span></td><td><span class=\"w\">LAM 12</span></td></tr>\n",
      // PART II: an underlined heading without a name; the parameter's rows.
      "<tr class=\"block\"><th scope=\"rowgroup\" colspan=\"3\">Box-Cox "
      "Transformations</th></tr>\n",
      "<tr class=\"gap\"><th scope=\"row\" style=\"padding-left:2.5ch\">LAMBDA(Y)</th>"
      "<td>0<span class=\"f\">.250</span></td><td>1<span class=\"f\">.000</span></td></tr>\n",
      "<tr class=\"continued\"><th scope=\"row\"></th>"
      "<td>(2<span class=\"f\">.00)</span></td><td><span class=\"w\">Fixed</span></td></tr>\n",
      "<tr class=\"continued\"><th scope=\"row\"></th>"
      "<td>[-7<span class=\"f\">.50]</span></td><td></td></tr>\n",
      // PART III: a block without heading has no group row.
      "<tbody>\n<tr><th scope=\"row\" style=\"padding-left:2.5ch\">Sample     - Number of "
      "observations</th><td>100<span class=\"f\"></span></td>"
      "<td>120<span class=\"f\"></span></td></tr>\n",
  };
  for (const char* part : expected) EXPECT_TRUE(has(html, part)) << part;
}

TEST(ExportHtml, EveryTextIsEscapedAndUtf8) {
  ReportModel model = tiny_model();
  model.variants[0].name = "A<&>\"'B  ";
  model.parts[0].blocks[0].title = "Income & <i>wealth</i>";
  const std::string html = render_html(model);
  // kSpecialLabel: t "d(e acute)f", a;b 50% $_#{}~^\|<>*&
  EXPECT_TRUE(has(html,
                  "<th scope=\"row\" style=\"padding-left:2.5ch\">t &quot;d\xC3\xA9"
                  "f&quot;, a;b 50% $_#{}~^\\|&lt;&gt;*&amp;</th>"));
  EXPECT_TRUE(has(html, "<th scope=\"col\">A&lt;&amp;&gt;&quot;&#39;B</th>"));
  EXPECT_TRUE(has(html, "Income &amp; &lt;i&gt;wealth&lt;/i&gt;</th>"));
  EXPECT_FALSE(has(html, "<i>"));
  EXPECT_FALSE(has(html, "A<&"));
}

TEST(ExportHtml, ListOnlyRunListsTheDefinitions) {
  const std::string html = render_html(listing_model());
  EXPECT_TRUE(has(html, "<html lang=\"fr\">"));
  EXPECT_TRUE(has(html,
                  "<title>D\xC3\xA9"
                  "finitions</title>"));
  EXPECT_FALSE(has(html, "<svg"));
  EXPECT_FALSE(has(html, "class=\"part\""));
  const auto found = tables(html);
  ASSERT_EQ(found.size(), 3u);  // two blocks, the matrices
  // All as wide as the widest, SIZE: Type (4 capitals: 5ch), GARDEN (6),
  // Jardin; "potager" (17), each padded by 2.
  for (const std::string& table : found) {
    EXPECT_TRUE(table.starts_with("<table class=\"listing\" style=\"width:34ch\">"));
  }
  EXPECT_TRUE(
      has(found[0], "<caption>1. <span class=\"name\">SIZE</span> Taille du logement</caption>"));
  EXPECT_TRUE(has(found[0],
                  "<thead><tr><th scope=\"col\">Type</th><th scope=\"col\">Nom</th>"
                  "<th scope=\"col\">Description</th></tr></thead>"));
  EXPECT_TRUE(has(found[0],
                  "<tr><td>1</td><th scope=\"row\">SURF</th><td>Superficie (m\xC2\xB2)</td></tr>"));
  EXPECT_TRUE(has(found[0],
                  "<tr><td>2</td><th scope=\"row\">GARDEN</th>"
                  "<td>Jardin; &quot;potager&quot;</td></tr>"));
  EXPECT_EQ(count(found[1], "<tr>"), 1u);  // the empty block: its head only
  EXPECT_TRUE(has(found[2], "<caption>Matrices</caption>"));
  EXPECT_TRUE(
      has(found[2], "<tr><th scope=\"row\">WCONT</th><td>Contigu\xC3\xAFt\xC3\xA9</td></tr>"));
}

}  // namespace
}  // namespace tabvar
