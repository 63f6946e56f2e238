// Value cells and rule lines: the pieces every row of the report is made of.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "report_test_support.h"
#include "tabvar/model/cell_text.h"
#include "tabvar/report/rule_line.h"

namespace tabvar {
namespace {

using tabvar_report_test::Capture;
using tabvar_report_test::repeat;

// Builds the string from data() and size(), so every position of the fixed-width cell, trailing
// blanks included, takes part in each comparison.
std::string text(const Cell& cell) {
  return {cell.data(), cell.size()};
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One input value and the exact text its cell must hold, leading blanks included.
struct RealCase {
  double value;
  const char* cell;
};

// Ten positions with two mantissa digits after "0.": 123.4 is 0.1234 times 10^3, so the cell is
// "0.12D+03". A three-digit exponent takes the D's place ("0.10+101"). Negative zero loses its
// sign, and infinities and NaN are spelled out and right-aligned.
TEST(TabvarReportCells, ExponentCellIsD10_2) {
  const RealCase cases[] = {
      {123.4, "  0.12D+03"},     {-123.4, " -0.12D+03"},     {0.0, "  0.00D+00"},
      {-0.0, "  0.00D+00"},      {0.0005, "  0.50D-03"},     {1.0e100, "  0.10+101"},
      {kInfinity, "  Infinity"}, {-kInfinity, " -Infinity"}, {kNaN, "       NaN"},
  };
  // Streaming c.value puts the input into any failure message.
  for (const RealCase& c : cases) EXPECT_EQ(c.cell, text(exponent_cell(c.value))) << c.value;
}

// -12345.678 fills all ten positions exactly. 1234567.0 would need eleven ("1234567.000"), so its
// cell is all asterisks. -0.0004 rounds to zero and drops its minus sign.
TEST(TabvarReportCells, FixedCellIsF10_3) {
  const RealCase cases[] = {
      {0.5, "     0.500"},        {-1.0, "    -1.000"},      {-0.0004, "     0.000"},
      {-12345.678, "-12345.678"}, {1234567.0, "**********"}, {kNaN, "       NaN"},
  };
  for (const RealCase& c : cases) EXPECT_EQ(c.cell, text(fixed_cell(c.value))) << c.value;
}

// 1234567.5 gives "1234567.50", exactly ten characters, while 12345678.0 would need eleven and
// turns to asterisks. 0.125 is an exact tie and goes to the even 0.12.
TEST(TabvarReportCells, FixedTwoCellIsF10_2) {
  // 1.005 and 2.675 lie just below their halves as doubles.
  const RealCase cases[] = {
      {1.005, "      1.00"}, {2.675, "      2.67"},     {-0.004, "      0.00"},
      {0.125, "      0.12"}, {1234567.5, "1234567.50"}, {12345678.0, "**********"},
  };
  // The F10.2 layout is reached through the generic text_cell with a numeric ModelCell.
  for (const RealCase& c : cases) {
    EXPECT_EQ(c.cell, text(text_cell(ModelCell::of_number(c.value), CellLayout::fixed_two,
                                     Language::english)))
        << c.value;
  }
}

// A blank, then a seven-position field in parentheses. 1234.4 gives "1234.40", seven characters,
// which fits. -1500.0 needs eight ("-1500.00") and shows seven asterisks instead.
TEST(TabvarReportCells, TStatisticAgainstZeroKeepsTwoDecimalsWhateverItsSize) {
  const RealCase cases[] = {
      {3.14159, " (   3.14)"}, {-2.5, " (  -2.50)"},    {998.99, " ( 998.99)"},
      {1234.4, " (1234.40)"},  {-1500.0, " (*******)"},
  };
  for (const RealCase& c : cases) EXPECT_EQ(c.cell, text(t_statistic_cell(c.value))) << c.value;
}

// Square brackets mark the statistic against one. From a magnitude of 999 the decimals go and a
// point ends the number, so -1500.0 fits as "-1500." where the parenthesised form overflowed.
// 998.99 still keeps two decimals.
TEST(TabvarReportCells, TStatisticAgainstOneDropsDecimalsFrom999On) {
  const RealCase cases[] = {
      {12.3456, " [  12.35]"}, {998.99, " [ 998.99]"}, {-998.99, " [-998.99]"},
      {999.0, " [   999.]"},   {-999.0, " [  -999.]"}, {1234.4, " [  1234.]"},
      {-1500.0, " [ -1500.]"}, {kNaN, " [    NaN]"},
  };
  for (const RealCase& c : cases) EXPECT_EQ(c.cell, text(t_against_one_cell(c.value))) << c.value;
}

// "LAM", a blank, the group number and a trailing blank. One-digit groups get an extra leading
// blank, so "LAM 9" and "LAM 10" end at the same position.
TEST(TabvarReportCells, LamCellLeavesItsTenthPositionBlank) {
  const struct {
    std::int32_t group;
    const char* cell;
  } cases[] = {
      {0, "    LAM 0 "},  {3, "    LAM 3 "},  {9, "    LAM 9 "},
      {10, "   LAM 10 "}, {12, "   LAM 12 "},
  };
  for (const auto& c : cases) EXPECT_EQ(c.cell, text(lam_cell(c.group))) << c.group;
}

// Formats without columns: the digits of the text report's cell, without
// its padding, and the whole value where the cell overflows.
TEST(TabvarReportCells, PlainTextsKeepTheRoundingAndDropTheWidth) {
  // A cell holding the fixed marker, whose text comes from the language rather than from a number.
  const ModelCell fixed = ModelCell::held_fixed();
  const struct {
    ModelCell cell;
    CellLayout layout;
    Language language;
    const char* text;
  } cases[] = {
      {ModelCell{}, CellLayout::fixed, Language::english, ""},
      {fixed, CellLayout::t_statistic, Language::english, "Fixed"},
      {fixed, CellLayout::t_statistic, Language::french, "Fixe"},
      {ModelCell::of_number(123.4), CellLayout::exponent, Language::english, "0.12e+03"},
      {ModelCell::of_number(-1.0e100), CellLayout::exponent, Language::english, "-0.10e+101"},
      {ModelCell::of_number(1.0e-100), CellLayout::exponent, Language::english, "0.10e-99"},
      {ModelCell::of_number(kInfinity), CellLayout::exponent, Language::english, "Infinity"},
      {ModelCell::of_number(-1.0), CellLayout::fixed, Language::english, "-1.000"},
      // Ties go to the even digit.
      {ModelCell::of_number(-250.125), CellLayout::fixed_two, Language::english, "-250.12"},
      {ModelCell::of_count(42), CellLayout::count, Language::english, "42"},
      {ModelCell::of_number(3.14159), CellLayout::t_statistic, Language::english, "(3.14)"},
      {ModelCell::of_number(12.3456), CellLayout::t_against_one, Language::english, "[12.35]"},
      {ModelCell::of_number(1234.4), CellLayout::t_against_one, Language::english, "[1234.]"},
      {ModelCell::of_count(12), CellLayout::lam_group, Language::english, "LAM 12"},
      {ModelCell::of_number(kNaN), CellLayout::fixed, Language::english, "NaN"},
      // Overflowing cells: asterisks or a cut name in the report, whole here.
      {ModelCell::of_number(-kInfinity), CellLayout::t_statistic, Language::english, "(-Infinity)"},
      {ModelCell::of_number(-1500.0), CellLayout::t_statistic, Language::english, "(-1500.00)"},
      {ModelCell::of_number(12345678.9), CellLayout::fixed, Language::english, "12345678.900"},
      {ModelCell::of_count(-2147483647 - 1), CellLayout::count, Language::english, "-2147483648"},
  };
  // Unlike the cells above, these texts carry no padding; streaming the expected text labels a
  // failure.
  for (const auto& c : cases) {
    EXPECT_EQ(c.text, plain_cell_text(c.cell, c.layout, c.language)) << c.text;
  }
}

// The rule length is 47 plus 10 per variant, right-aligned in three positions after "(/1x,". At 10
// variants, 147 fills all three, leaving no blank after the comma; six trailing blanks follow in
// every case.
TEST(TabvarReportRule, LayoutTextHoldsTheCountInThreePositions) {
  const struct {
    int variants;
    const char* text;
  } cases[] = {
      {0, "(/1x, 47('='))      "},
      {1, "(/1x, 57('='))      "},
      {10, "(/1x,147('='))      "},
  };
  for (const auto& c : cases) {
    const RuleLayoutText layout = make_rule_layout_text(c.variants);
    EXPECT_EQ(c.text, std::string(layout.data(), layout.size())) << c.variants;
  }
}

// CR LF, one blank, then 47 + 10n equals signs and another CR LF; with 10 variants that is 147
// signs.
TEST(TabvarReportRule, RuleLineEndsUnderTheLastValueBlock) {
  for (const int variants : {0, 1, 10}) {
    Capture capture;
    write_rule_line(capture.out(), make_rule_layout_text(variants));
    // Equals signs at columns 2 to 48 + 10n.
    EXPECT_EQ("\r\n " + repeat(47 + 10 * variants, '=') + "\r\n", capture.bytes()) << variants;
  }
}

// Two writes from one layout text must give two identical lines, so writing must not consume or
// alter the layout; each line has 47 + 10 * 3 = 77 signs.
TEST(TabvarReportRule, OneLayoutTextServesEveryRuleLine) {
  Capture capture;
  const RuleLayoutText layout = make_rule_layout_text(3);
  write_rule_line(capture.out(), layout);
  write_rule_line(capture.out(), layout);
  const std::string rule = "\r\n " + repeat(77, '=') + "\r\n";
  EXPECT_EQ(rule + rule, capture.bytes());
}

}  // namespace
}  // namespace tabvar
