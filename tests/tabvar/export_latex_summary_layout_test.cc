// The LaTeX summary table's size and frame, chosen for a page 345pt wide
// and 550pt high (550pt across when turned): the first of the upright and
// turned sizes whose value columns leave a labels' column of 8 ems; a
// float while its estimated height fits, a longtable beyond or turned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tabvar/export/latex_summary_layout.h"
#include "tabvar/model/summary_table.h"

namespace tabvar {
namespace {

// `columns` variants, `rows` coefficients labelled "x" in one untitled
// section, each with its t-statistic: two lines a row; no footer, notes,
// caption or title.
SummaryTable table_of(int columns, int rows) {
  SummaryTable summary;
  summary.column_titles.assign(static_cast<std::size_t>(columns), "M");
  const SummaryEstimate estimate{SummaryEstimate::Kind::estimated, 0.5, 3.0, 3};
  SummarySection section{"s", "", {}};
  for (int i = 0; i < rows; ++i) {
    section.rows.push_back(
        {"x", "x", "x", std::vector<SummaryEstimate>(static_cast<std::size_t>(columns), estimate)});
  }
  summary.sections = {section};
  return summary;
}

struct WidthCase {
  int columns;
  LatexFontSize size;
  int column_sep_pt;
  bool landscape;
};

// Value columns of 6.9 em each. The table's width is n columns x (6.9 em
// + 2 \tabcolsep) + a labels' column of 8 em, the em being the font's:
// 9.26pt \small, 8.5pt \footnotesize, 8.17pt \scriptsize, 6.94pt \tiny.
// Upright (345pt): \small takes 3 columns (3 x 71.9 + 74 = 289.8; 4 give
// 361.7), \footnotesize 4 (4 x 66.65 + 68 = 334.6), \scriptsize no more
// (5 x 64.37 + 65.4 = 387.2). Turned (550pt): \footnotesize 7 (534.6; 8
// give 601.2), \scriptsize 7 with 4pt (8 give 580.3), 8 with 2pt (8 x
// 60.37 + 65.4 = 548.3), \tiny with 1pt 9 (9 x 49.89 + 55.5 = 504.5; 10
// give 554.4). Ten columns fit nothing: the last, \tiny, is taken.
TEST(LatexSummaryLayout, FirstSizeThatFitsAcross) {
  const std::vector<WidthCase> cases = {
      {1, LatexFontSize::small, 4, false},        {3, LatexFontSize::small, 4, false},
      {4, LatexFontSize::footnotesize, 4, false}, {5, LatexFontSize::footnotesize, 4, true},
      {7, LatexFontSize::footnotesize, 4, true},  {8, LatexFontSize::scriptsize, 2, true},
      {9, LatexFontSize::tiny, 1, true},          {10, LatexFontSize::tiny, 1, true},
  };
  for (const WidthCase& c : cases) {
    const SummaryLayout layout = summary_layout(table_of(c.columns, 3), {c.columns * 6.9, {}, {}});
    EXPECT_EQ(c.size, layout.size) << c.columns;
    EXPECT_EQ(c.column_sep_pt, layout.column_sep_pt) << c.columns;
    EXPECT_EQ(c.landscape, layout.landscape) << c.columns;
    // A turned table breaks across pages; these short upright ones are floats.
    EXPECT_EQ(c.landscape, layout.longtable) << c.columns;
  }
}

// A label's longest word sets the least width of the labels' column: a
// word of 40 x 0.55 = 22 ems leaves the upright page 345 - 22 x 8.5 = 158pt
// at \footnotesize for the values, too little for 3 columns of 6.9 em (3 x
// 66.65 = 200pt); so do \small (345 - 203.7 < 215.7) and \scriptsize
// (345 - 179.7 < 193.1). Turned, 550 - 187 leaves enough.
TEST(LatexSummaryLayout, LongestWordOfALabel) {
  SummaryTable summary = table_of(3, 3);
  summary.sections[0].rows[1].label = "a " + std::string(40, 'x') + " b";
  const SummaryLayout layout = summary_layout(summary, {3 * 6.9, {}, {}});
  EXPECT_TRUE(layout.landscape);
  EXPECT_EQ(LatexFontSize::footnotesize, layout.size);
}

// Two narrow columns, more than forty lines: \footnotesize, 9.5pt a line.
// The height is (1 + 2 rows) lines and three rules of 6pt: 27 rows give
// 55 x 9.5 + 18 = 540.5pt, a float; 28 give 559.5pt, a longtable. A
// caption of one line (12pt and its 10pt skip) makes 27 rows too many;
// so do the notes, 9.5pt a line and 6pt above them.
TEST(LatexSummaryLayout, FloatWhileItsHeightFitsThePage) {
  EXPECT_DOUBLE_EQ(540.5, estimated_float_height(table_of(2, 27), {2.0, {}, {}},
                                                 {LatexFontSize::footnotesize, 4, false, false}));
  EXPECT_FALSE(summary_layout(table_of(2, 27), {2.0, {}, {}}).longtable);
  EXPECT_EQ(LatexFontSize::footnotesize, summary_layout(table_of(2, 27), {2.0, {}, {}}).size);
  EXPECT_TRUE(summary_layout(table_of(2, 28), {2.0, {}, {}}).longtable);
  EXPECT_FALSE(summary_layout(table_of(2, 28), {2.0, {}, {}}).landscape);
  EXPECT_TRUE(summary_layout(table_of(2, 27), {2.0, "Prices", {}}).longtable);
  SummaryTable noted = table_of(2, 27);
  noted.notes = {"A note."};
  EXPECT_DOUBLE_EQ(
      540.5 + 6.0 + 9.5,
      estimated_float_height(noted, {2.0, {}, {}}, {LatexFontSize::footnotesize, 4, false, false}));
}

// A label wider than the labels' column counts its lines: 345 - 2 x 6.9 x
// 8.5 - 16 = 211.7pt at \footnotesize takes 24.9 ems, so a label of 60
// letters (33 ems) takes two lines, one more than "x".
TEST(LatexSummaryLayout, BrokenLabelsAddLines) {
  const SummaryLayout footnotesize{LatexFontSize::footnotesize, 4, false, false};
  SummaryTable summary = table_of(2, 27);
  const double height = estimated_float_height(summary, {2 * 6.9, {}, {}}, footnotesize);
  summary.sections[0].rows[0].label = std::string(60, 'a');
  EXPECT_DOUBLE_EQ(height + 9.5, estimated_float_height(summary, {2 * 6.9, {}, {}}, footnotesize));
}

}  // namespace
}  // namespace tabvar
