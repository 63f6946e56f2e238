// The summary table's HTML page, from a summary table filled by hand: the
// head with its group row, sections, values with their marks and the
// statistic line, the footer, the notes, the plot after the table, the
// decimal comma. Expected texts follow the summary's number rules (three
// significant digits, t with two decimals) applied by hand.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tabvar/export/export.h"
#include "tests/tabvar/export_test_models.h"

namespace tabvar {
namespace {

// Every check looks for a fragment rather than the whole page, so markup elsewhere on the page
// cannot make an unrelated test fail.
bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Builds an estimated cell; marks is the number of stars drawn after the value, so 2 gives the
// "<sup>**</sup>" of the Log of income row and 0 gives none.
SummaryEstimate estimated(double value, double t, int marks) {
  SummaryEstimate estimate;
  estimate.kind = SummaryEstimate::Kind::estimated;
  estimate.value = value;
  estimate.t = t;
  estimate.marks = marks;
  return estimate;
}

// A fixed estimate carries no t, so its statistic line shows the word "(fixed)" in a centred "w"
// span instead of a bracketed number.
SummaryEstimate held_fixed(double value) {
  SummaryEstimate estimate;
  estimate.kind = SummaryEstimate::Kind::fixed;
  estimate.value = value;
  return estimate;
}

// Three columns, the first two under "Prices"; two sections, the second
// untitled; a footer of a count and a number; three notes.
//
//   Household income
//   Log of income     0.0832**       .        1.00
//                     (2.40)                  (fixed)
//   Urban area        -12.5***    1.50e-07    NaN
//                     (-3.10)     (0.25)      (NaN)
SummaryTable small_summary() {
  SummaryTable table;
  // "R&D" checks that column titles are escaped, into "R&amp;D".
  table.column_titles = {"BASE", "WIDE", "R&D"};
  // Group columns are counted from 1, both ends included: "Prices" covers BASE and WIDE, giving
  // colspan 2, and R&D gets an empty cell.
  table.groups = {{"Prices", 1, 2}};
  // A NaN value with a NaN t checks that values which are not finite are placed where an integer
  // would stand.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The empty estimate {} gives empty cells on both of its lines. The second section's empty title
  // means it gets no section row. "\xB2" is ISO 8859-1 and must come out as UTF-8, with the angle
  // brackets escaped.
  table.sections = {
      {"INCOME",
       "Household income",
       {{"LINC", "LINC", "Log of income", {estimated(0.08317, 2.4, 2), {}, held_fixed(1.0)}}}},
      {"URBAN",
       "",
       {{"URB",
         "URB",
         "Urban area <km\xB2>",
         {estimated(-12.46, -3.1, 3), estimated(1.5e-7, 0.25, 0), estimated(nan, nan, 0)}}}},
  };
  // The empty ModelCell gives a bare <td></td>. Counts keep no decimals, while numbers keep three
  // significant digits: -1893.4 gives -1893, -0.5 gives -0.500 and 12.0 gives 12.0.
  table.footer = {
      {"observations",
       "Observations",
       {ModelCell::of_count(412), ModelCell::of_count(98), ModelCell{}}},
      {"log_likelihood",
       "Log-likelihood",
       {ModelCell::of_number(-1893.4), ModelCell::of_number(-0.5), ModelCell::of_number(12.0)}},
  };
  // The notes hold <, " and &, which must come out as &lt;, &quot; and &amp; in the figcaption.
  table.notes = {"t-statistics in parentheses.", "** p < 0.05, *** p < 0.01",
                 "Source: \"census\" & survey."};
  table.has_fixed = true;
  return table;
}

// With the default model, tests see only the summary's own markup. Tests of the page frame and the
// plot pass tiny_model() instead.
std::string page(const SummaryTable& table, const ReportModel& model = {}) {
  return render_html_summary(table, model, ExportOptions{});
}

TEST(ExportHtmlSummary, HeadSpansTheGroupsOverTheirColumns) {
  const std::string html = page(small_summary());
  EXPECT_TRUE(has(html,
                  "<thead>\n"
                  "<tr class=\"groups\"><td></td><th class=\"group\" colspan=\"2\">Prices</th>"
                  "<td></td></tr>\n"
                  "<tr><td></td><th scope=\"col\">BASE</th><th scope=\"col\">WIDE</th>"
                  "<th scope=\"col\">R&amp;D</th></tr>\n"
                  "</thead>\n"));

  // Each case sets the table's groups and gives the exact group row expected. The label column and
  // every column outside a group get an empty <td>; {"B", 2, 3}, for example, yields two empty
  // cells before colspan 2.
  struct Case {
    std::vector<ColumnGroup> groups;
    const char* row;
  };
  const Case cases[] = {
      {{{"B", 2, 3}},
       "<tr class=\"groups\"><td></td><td></td><th class=\"group\" colspan=\"2\">B</th></tr>"},
      {{{"A", 1, 1}, {"B", 3, 3}},
       "<tr class=\"groups\"><td></td><th class=\"group\" colspan=\"1\">A</th><td></td>"
       "<th class=\"group\" colspan=\"1\">B</th></tr>"},
      {{{"All", 1, 3}},
       "<tr class=\"groups\"><td></td><th class=\"group\" colspan=\"3\">All</th></tr>"},
  };
  for (const Case& c : cases) {
    SummaryTable table = small_summary();
    table.groups = c.groups;
    EXPECT_TRUE(has(page(table), c.row)) << c.row;
  }
  // Without any group, no group row is written, not even an empty one.
  SummaryTable ungrouped = small_summary();
  ungrouped.groups.clear();
  EXPECT_FALSE(has(page(ungrouped), "class=\"groups\""));
}

TEST(ExportHtmlSummary, EstimatesWithMarksAndTheStatisticLineUnderThem) {
  // One rendering is checked for both sections: each section is its own <tbody>, and each estimate
  // row is followed by its statistic row.
  const std::string html = page(small_summary());
  EXPECT_TRUE(has(html,
                  "<tbody>\n"
                  "<tr class=\"section\"><th scope=\"rowgroup\" colspan=\"4\">Household "
                  "income</th></tr>\n"
                  "<tr><th scope=\"row\">Log of income</th>"
                  "<td>0<span class=\"f\">.0832<sup>**</sup></span></td><td></td>"
                  "<td>1<span class=\"f\">.00</span></td></tr>\n"
                  "<tr class=\"statistic\"><td></td><td>(2<span class=\"f\">.40)</span></td>"
                  "<td></td><td><span class=\"w\">(fixed)</span></td></tr>\n"
                  "</tbody>\n"));
  // An untitled section has no title row; NaN stands as an integer would.
  EXPECT_TRUE(has(html,
                  "<tbody>\n"
                  "<tr><th scope=\"row\">Urban area &lt;km\xC2\xB2&gt;</th>"
                  "<td>-12<span class=\"f\">.5<sup>***</sup></span></td>"
                  "<td>1<span class=\"f\">.50e-07</span></td>"
                  "<td>NaN<span class=\"f\"></span></td></tr>\n"
                  "<tr class=\"statistic\"><td></td><td>(-3<span class=\"f\">.10)</span></td>"
                  "<td>(0<span class=\"f\">.25)</span></td>"
                  "<td>(NaN<span class=\"f\">)</span></td></tr>\n"
                  "</tbody>\n"));
  // The widest box: ".50e-07" (7), wider than ".0832**" (7) and ".5***" (5).
  EXPECT_TRUE(has(html, "<table class=\"summary\" style=\"--l:5ch;--f:7ch\">"));
}

TEST(ExportHtmlSummary, WithoutStatisticNoLineUnderTheEstimates) {
  SummaryTable table = small_summary();
  // With Statistic::none the statistic rows go, so the first section's value row closes its
  // <tbody> directly, right before the next one opens.
  table.statistic = Statistic::none;
  const std::string html = page(table);
  EXPECT_FALSE(has(html, "class=\"statistic\""));
  EXPECT_TRUE(has(html,
                  "<td>1<span class=\"f\">.00</span></td></tr>\n</tbody>\n<tbody>\n"
                  "<tr><th scope=\"row\">Urban"));
  // Without the statistics, the widest box is ".50e-07" still.
  EXPECT_TRUE(has(html, "<table class=\"summary\" style=\"--l:5ch;--f:7ch\">"));
}

TEST(ExportHtmlSummary, FooterRowsAndNotesUnderTheTable) {
  // The footer goes in <tfoot> after the last body. The notes follow the table as paragraphs of a
  // figcaption, still inside the figure.
  const std::string html = page(small_summary());
  EXPECT_TRUE(has(html,
                  "<tfoot>\n"
                  "<tr><th scope=\"row\">Observations</th><td>412<span class=\"f\"></span></td>"
                  "<td>98<span class=\"f\"></span></td><td></td></tr>\n"
                  "<tr><th scope=\"row\">Log-likelihood</th>"
                  "<td>-1893<span class=\"f\"></span></td>"
                  "<td>-0<span class=\"f\">.500</span></td>"
                  "<td>12<span class=\"f\">.0</span></td></tr>\n"
                  "</tfoot>\n</table>\n"
                  "<figcaption>\n"
                  "<p class=\"note\">t-statistics in parentheses.</p>\n"
                  "<p class=\"note\">** p &lt; 0.05, *** p &lt; 0.01</p>\n"
                  "<p class=\"note\">Source: &quot;census&quot; &amp; survey.</p>\n"
                  "</figcaption>\n</figure>\n"));

  // With no footer and no notes, neither element is written, not even empty, and the figure closes
  // right after the table.
  SummaryTable bare = small_summary();
  bare.footer.clear();
  bare.notes.clear();
  const std::string without = page(bare);
  EXPECT_FALSE(has(without, "<tfoot>"));
  EXPECT_FALSE(has(without, "<figcaption>"));
  EXPECT_TRUE(has(without, "</tbody>\n</table>\n</figure>\n"));
}

TEST(ExportHtmlSummary, PageInTheFrameOfTheFullPageWithThePlotAfterTheTable) {
  // Given a model, the summary gets the full page frame, and the model's title ("Comparison of
  // variants") stands in while the table has none.
  const ReportModel model = tabvar_export_test::tiny_model();
  const std::string html = page(small_summary(), model);
  EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">", 0),
            0u);
  EXPECT_TRUE(has(html, "<title>Comparison of variants</title>"));
  EXPECT_TRUE(has(html,
                  "<body>\n<h1>Comparison of variants</h1>\n<figure class=\"summary\">\n"
                  "<table class=\"summary\""));
  EXPECT_TRUE(has(html, "</figure>\n<figure class=\"plot\">\n<svg "));
  EXPECT_TRUE(html.ends_with("</svg>\n</figure>\n</body>\n</html>\n"));
  // The full page's style sheet, once.
  const std::string full = render_html(model);
  // The style sheet is taken from render_html's page, from "<style>" up to but not including
  // "</style>", and must appear verbatim in the summary page.
  const auto style =
      full.substr(full.find("<style>"), full.find("</style>") - full.find("<style>"));
  EXPECT_TRUE(has(html, style));
  // The page must load nothing from outside: no scripts, links, sources or images.
  for (const char* outside : {"<script", "<link", "src=", "href=", "url(", "<img"}) {
    EXPECT_FALSE(has(html, outside)) << outside;
  }

  SummaryTable titled = small_summary();
  // The table's own title replaces the model's in both <title> and <h1>, escaped, with its ISO
  // 8859-1 é turned into UTF-8.
  titled.title =
      "Hedonic <models> of Qu\xE9"
      "bec";
  const std::string with_title = page(titled, model);
  EXPECT_TRUE(has(with_title,
                  "<title>Hedonic &lt;models&gt; of Qu\xC3\xA9"
                  "bec</title>"));
  EXPECT_TRUE(has(with_title,
                  "<h1>Hedonic &lt;models&gt; of Qu\xC3\xA9"
                  "bec</h1>"));
}

TEST(ExportHtmlSummary, FrenchDecimalCommaInTheTableAndThePlot) {
  // The table's language and mark and the model's language are all French here, so the lang
  // attribute, the title, the decimal mark and the word "(fixé)" all change.
  SummaryTable table = small_summary();
  table.language = Language::french;
  table.numbers.mark = DecimalMark::comma;
  ReportModel model = tabvar_export_test::tiny_model();
  model.language = Language::french;
  const std::string html = page(table, model);
  EXPECT_TRUE(has(html, "<html lang=\"fr\">"));
  EXPECT_TRUE(has(html, "<title>Comparaison des variantes</title>"));
  EXPECT_TRUE(has(html,
                  "<td>0<span class=\"f\">,0832<sup>**</sup></span></td><td></td>"
                  "<td>1<span class=\"f\">,00</span></td></tr>\n"
                  "<tr class=\"statistic\"><td></td><td>(2<span class=\"f\">,40)</span></td>"
                  "<td></td><td><span class=\"w\">(fix\xC3\xA9)</span></td></tr>"));
  EXPECT_TRUE(has(html, "<td>1<span class=\"f\">,50e-07</span></td>"));
  // The tiny model's LAMBDA(Y) axis runs 0 to 1 by 0.2.
  EXPECT_TRUE(has(html, ">0,2</text>"));
  EXPECT_FALSE(has(html, ">0.2</text>"));

  // A point asked for in French: the table's mark is the plot's.
  table.numbers.mark = DecimalMark::point;
  // With the table's mark set back to a point, the plot's axis labels switch too: "0.2" replaces
  // "0,2".
  const std::string point = page(table, model);
  EXPECT_TRUE(has(point, "<td>0<span class=\"f\">.0832<sup>**</sup></span></td>"));
  EXPECT_TRUE(has(point, ">0.2</text>"));
}

TEST(ExportHtmlSummary, IntervalsLineUpOnTheirFirstNumber) {
  SummaryTable table = small_summary();
  // Statistic::ci writes each estimate as an interval of 1.96 standard errors, the standard error
  // being |value / t|, on a single line.
  table.statistic = Statistic::ci;
  const std::string html = page(table);
  // 0.08317 +- 1.96 * 0.08317 / 2.4: 0.0152 to 0.151.
  EXPECT_TRUE(has(html, "<td>[0<span class=\"f\">.0152, 0.151]</span></td>"));
  // -12.46 +- 1.96 * 12.46 / 3.1: -20.3 to -4.58.
  EXPECT_TRUE(has(html, "<td>[-20<span class=\"f\">.3, -4.58]</span></td>"));
  // 1.5e-7 +- 1.96 * 1.5e-7 / 0.25: -1.03e-6 to 1.33e-6, in fixed
  // notation from 1e-6 on; its box (22) is the widest.
  EXPECT_TRUE(has(html, "<td>[-0<span class=\"f\">.00000103, 0.00000133]</span></td>"));
  // A NaN estimate gives NaN at both ends, aligned like an integer.
  EXPECT_TRUE(has(html, "<td>[NaN<span class=\"f\">, NaN]</span></td>"));
  // The 22ch box is the interval "[-0.00000103, 0.00000133]" counted from its first decimal point.
  EXPECT_TRUE(has(html, "<table class=\"summary\" style=\"--l:5ch;--f:22ch\">"));
}

}  // namespace
}  // namespace tabvar
