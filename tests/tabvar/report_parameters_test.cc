// PART II parameters: Box-Cox, heteroskedasticity and directed
// autocorrelation blocks, the Fixed text and the bracket switch at 999.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "report_test_support.h"

namespace tabvar {
namespace {

using tabvar_report_test::Capture;
using tabvar_report_test::description;
using tabvar_report_test::kBlank10;
using tabvar_report_test::label48;
using tabvar_report_test::lines;
using tabvar_report_test::make_tables;
using tabvar_report_test::name;
using tabvar_report_test::sp;

// Continuation rows carry the t-statistics: the first in parentheses, the second in brackets.
const std::string kUnder = sp(48);  // label area of a continuation row

// Writes only the body of PART II, the parameter blocks, without its title block.
std::string write(tabvar_report_test::ReportTables& tables) {
  Capture capture;
  tabvar_report_test::write_part(tables, 2, capture.out());
  return capture.bytes();
}

// NMATR 2 with no parameter status set in any variant opens no block, so the part writes no bytes
// at all.
TEST(TabvarReportParameters, NothingToShowWritesNothing) {
  auto tables = make_tables(3, 1);
  tables->card.NMATR = 2;
  EXPECT_EQ("", write(*tables));
}

TEST(TabvarReportParameters, LambdaYEstimatedFixedAndAbsent) {
  auto tables = make_tables(3, 1);
  Variant& estimated = tables->variants[0];
  // Status 1 marks an estimated exponent. The value row shows 0.250, 3.14159 rounds to (   3.14)
  // and -12.3456 rounds to [ -12.35].
  estimated.LAMYST = 1;
  estimated.LAMY = 0.25;
  estimated.LAMYT0 = 3.14159;
  estimated.LAMYT1 = -12.3456;
  Variant& fixed = tables->variants[1];
  // Status 0 marks a fixed exponent: its value 1.000 is written, the first continuation row reads
  // Fixed and the second stays blank.
  fixed.LAMYST = 0;
  fixed.LAMY = 1.0;
  fixed.LAMYT0 = 5.0;  // not shown for a fixed exponent
  fixed.LAMYT1 = 5.0;
  // The third variant keeps its default status and gets three blank cells. The block is still
  // written because the other two variants use LAMBDA(Y).
  EXPECT_EQ(lines({
                "",
                " Box-Cox Transformations",
                " -----------------------",
                "",
                label48("   LAMBDA(Y)") + "     0.250" + "     1.000" + kBlank10,
                kUnder + " (   3.14)" + "     Fixed" + kBlank10,
                kUnder + " [ -12.35]" + kBlank10 + kBlank10,
            }),
            write(*tables));
}

// Groups 2 and 10 used, in French; no LAMBDA(Y) rows, but the heading.
TEST(TabvarReportParameters, FrenchGroupsWithTheBracketSwitch) {
  // nvs 0 selects the French labels, Groupe and Fixe. Indexes 1 and 9 of the LAMX tables print as
  // groups 2 and 10.
  auto tables = make_tables(2, 0);
  Variant& first = tables->variants[0];
  first.LAMXST[1] = 1;
  first.LAMX[1] = -0.5;
  first.LAMXT0[1] = 1.0;
  // The bracket cell switches at 999: 999.0 prints without decimals as [   999.], while 998.99 in
  // the second variant keeps two decimals.
  first.LAMXT1[1] = 999.0;
  first.LAMXST[9] = 1;
  first.LAMX[9] = 2.0;
  // -1500 does not fit the parenthesised cell, which prints (*******), while the bracket cell
  // shows [ -1500.].
  first.LAMXT0[9] = -1500.0;
  first.LAMXT1[9] = -1500.0;
  Variant& second = tables->variants[1];
  second.LAMXST[1] = 1;
  second.LAMX[1] = 0.125;
  second.LAMXT0[1] = 2.0;
  second.LAMXT1[1] = 998.99;
  // Group 10 is fixed in the second variant: its column shows 1.000, then Fixe, then a blank
  // bracket cell.
  second.LAMXST[9] = 0;
  second.LAMX[9] = 1.0;

  const std::string title = " Transformations de Box-Cox";
  EXPECT_EQ(lines({
                "",
                title,
                " " + std::string(26, '-'),
                "",
                label48("   LAMBDA(X) - Groupe 2") + "    -0.500" + "     0.125",
                kUnder + " (   1.00)" + " (   2.00)",
                kUnder + " [   999.]" + " [ 998.99]",
                "",
                label48("   LAMBDA(X) - Groupe 10") + "     2.000" + "     1.000",
                kUnder + " (*******)" + "      Fixe",
                kUnder + " [ -1500.]" + kBlank10,
            }),
            write(*tables));
}

TEST(TabvarReportParameters, EnglishGroupTenKeepsItsTwoDigits) {
  auto tables = make_tables(1, 1);
  Variant& only = tables->variants[0];
  // Group 1 is fixed at 0.0 and still gets its block, with Fixed and a blank bracket row.
  only.LAMXST[0] = 0;
  only.LAMX[0] = 0.0;
  only.LAMXST[9] = 1;
  only.LAMX[9] = 0.5;
  only.LAMXT0[9] = 0.25;
  // A NaN second t-statistic is written as NaN, right-aligned in the bracket cell.
  only.LAMXT1[9] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(lines({
                "",
                " Box-Cox Transformations",
                " -----------------------",
                "",
                label48("   LAMBDA(X) - Group 1") + "     0.000",
                kUnder + "     Fixed",
                kUnder + kBlank10,
                "",
                label48("   LAMBDA(X) - Group 10") + "     0.500",
                kUnder + " (   0.25)",
                kUnder + " [    NaN]",
            }),
            write(*tables));
}

// LAMBDA(Z) with a status read as 2: its value, no t-statistics. DIST
// occurs in no variant and matches no category: blank description.
TEST(TabvarReportParameters, HeteroskedasticityBlockListsEveryVariable) {
  // DIST has no LAMZ status in either variant and no description. Its heading is 38 blanks before
  // the name, and its three rows carry only blank cells.
  auto tables = make_tables(2, 1);
  tables->card.NDT = 2;
  tables->HNAME[0] = name("AGE");
  tables->HNAME[1] = name("DIST");
  tables->definitions.HDESC[0] = description("Age of the head");
  Variant& first = tables->variants[0];
  first.LAMZST[0] = 1;
  first.LAMZ[0] = 0.5;
  first.LAMZT0[0] = 1.25;
  first.LAMZT1[0] = -1.25;
  Variant& second = tables->variants[1];
  // Status 2 writes the value 0.750 but leaves both t-statistic rows blank, though LAMZT0 and
  // LAMZT1 hold 8.0.
  second.LAMZST[0] = 2;
  second.LAMZ[0] = 0.75;
  second.LAMZT0[0] = 8.0;
  second.LAMZT1[0] = 8.0;
  EXPECT_EQ(lines({
                "",
                " Heteroskedasticity",
                " ------------------",
                "",
                "   Age of the head" + sp(20) + "  AGE     ",
                "",
                label48("      LAMBDA(Z)") + "     0.500" + "     0.750",
                kUnder + " (   1.25)" + kBlank10,
                kUnder + " [  -1.25]" + kBlank10,
                "",
                sp(38) + "  DIST    ",
                "",
                label48("      LAMBDA(Z)") + kBlank10 + kBlank10,
                kUnder + kBlank10 + kBlank10,
                kUnder + kBlank10 + kBlank10,
            }),
            write(*tables));
}

TEST(TabvarReportParameters, WithoutVariantsOnlyTheHeteroskedasticityBlockRemains) {
  // NEQ 0 with French labels. The statuses set on variants[0] lie beyond NEQ, so no Box-Cox or
  // autocorrelation block appears. The LAMBDA(Z) label and its two continuation rows are written
  // with nothing after them.
  auto tables = make_tables(0, 0);
  tables->card.NDT = 1;
  tables->card.NMATR = 1;
  tables->HNAME[0] = name("AGE");
  // The description is 3 single-byte characters, so 32 blanks bring the heading to column 38
  // before the name cell.
  tables->definitions.HDESC[0] = description("\xC2ge");
  // Parameters beyond NEQ belong to no variant of the run.
  tables->variants[0].LAMYST = 1;
  tables->variants[0].RHOST[0] = 1;
  EXPECT_EQ(lines({
                "",
                " H\xE9t\xE9rosc\xE9"
                "dasticit\xE9",
                " ------------------",
                "",
                "   \xC2ge" + sp(32) + "  AGE     ",
                "",
                "      LAMBDA(Z)",
                "",
                "",
            }),
            write(*tables));
}

// Matrix 1 is used by no variant and leaves no trace; matrix 2 is used by
// variant 2 with PI fixed and by variant 3 with PI read as status 5.
TEST(TabvarReportParameters, FrenchDirectedAutocorrelation) {
  auto tables = make_tables(3, 0);
  tables->card.NMATR = 2;
  tables->definitions.MATNAME[0] = name("W1");
  tables->definitions.MATDESC[0] = description(
      "Jamais utilis\xE9"
      "e");
  tables->definitions.MATNAME[1] = name("CONTIG");
  tables->definitions.MATDESC[1] = description("Contigu\xEFt\xE9");
  tables->variants[0].PIST[0] = 1;  // PI without RHO does not open the block
  Variant& second = tables->variants[1];
  second.RHOST[1] = 1;
  second.RHOVAL[1] = 0.35;
  second.RHOT0[1] = 4.5;
  // PI status 0 gives Fixe in the first continuation row and a blank cell below it.
  second.PIST[1] = 0;
  second.PIVAL[1] = 1.0;
  Variant& third = tables->variants[2];
  third.RHOST[1] = 1;
  third.RHOVAL[1] = -0.125;
  third.RHOT0[1] = -12.5;
  // PI status 5 shows the value 0.500 but no t-statistic, though PIT0 holds 7.0.
  third.PIST[1] = 5;
  third.PIVAL[1] = 0.5;
  third.PIT0[1] = 7.0;

  const std::string heading =
      " Autocorr\xE9lation Dirig\xE9"
      "e";
  // With single-byte accents the heading is 24 bytes, hence 23 dashes.
  ASSERT_EQ(24u, heading.size());
  // Only matrix 2 appears: its description padded to column 38 with no name cell, then RHO and PI
  // with the first variant's column blank. RHO has one continuation row, PI has two.
  EXPECT_EQ(lines({
                "",
                heading,
                " " + std::string(23, '-'),
                "",
                "   Contigu\xEFt\xE9" + sp(25),
                "",
                label48("      RHO") + kBlank10 + "     0.350" + "    -0.125",
                kUnder + kBlank10 + " (   4.50)" + " ( -12.50)",
                "",
                label48("      PI") + kBlank10 + "     1.000" + "     0.500",
                kUnder + kBlank10 + "      Fixe" + kBlank10,
                kUnder + kBlank10 + kBlank10 + kBlank10,
            }),
            write(*tables));
}

TEST(TabvarReportParameters, EnglishAutocorrelationWithEstimatedPi) {
  auto tables = make_tables(1, 1);
  tables->card.NMATR = 1;
  tables->definitions.MATDESC[0] = description("Contiguity");
  Variant& only = tables->variants[0];
  only.RHOST[0] = 1;
  only.RHOVAL[0] = 0.5;
  only.RHOT0[0] = 2.0;
  only.PIST[0] = 1;
  only.PIVAL[0] = 0.8;
  only.PIT0[0] = 6.0;
  // -1234.4 lies beyond 999 in magnitude, so the bracket cell drops the decimals: [ -1234.].
  only.PIT1[0] = -1234.4;
  EXPECT_EQ(lines({
                "",
                " Directed Autocorrelation",
                " ------------------------",
                "",
                "   Contiguity" + sp(25),
                "",
                label48("      RHO") + "     0.500",
                kUnder + " (   2.00)",
                "",
                label48("      PI") + "     0.800",
                kUnder + " (   6.00)",
                kUnder + " [ -1234.]",
            }),
            write(*tables));
}

}  // namespace
}  // namespace tabvar
