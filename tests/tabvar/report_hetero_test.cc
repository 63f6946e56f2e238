// The heteroskedasticity block of PART I: DELTA labels, every variable
// written, a fixed DELTA without its t-statistic.

#include <gtest/gtest.h>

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
using tabvar_report_test::padded;
using tabvar_report_test::sp;

// Runs only the body of PART I, without its title block or rules, and returns the bytes written,
// each line ended by CR LF.
std::string write(tabvar_report_test::ReportTables& tables) {
  Capture capture;
  tabvar_report_test::write_part(tables, 1, capture.out());
  return capture.bytes();
}

// Variable AGE: DELTA estimated in variant 1, fixed in variant 2; variable
// DIST matches no category and occurs in no variant.
std::unique_ptr<tabvar_report_test::ReportTables> two_variables(int nvs) {
  // nvs 1 gives the English labels and each of the two variants gets a 10-column cell; nvs 0 gives
  // the French labels, as the next test shows.
  auto tables = make_tables(2, nvs);
  tables->card.NDT = 2;
  tables->HNAME[0] = name("AGE");
  tables->HNAME[1] = name("DIST");
  tables->definitions.HDESC[0] = description("Age of the head");
  Variant& first = tables->variants[0];
  // HFLAG 1 marks DELTA as estimated, so its t-statistic row shows (   2.50).
  first.HFLAG[0] = 1;
  first.HSTATS[0] = {0.02, 0.1, 0.1, 0.3, 0.3, 0.15, 0.2, 0.1, 2.5};
  // REFDER divides the rate-of-substitution entry: 0.1 / 2.0 prints as 0.50D-01 here, and 0.5 /
  // 0.25 prints as 0.20D+01 for the second variant.
  first.REFDER = 2.0;
  Variant& second = tables->variants[1];
  // HFLAG 0 marks DELTA as fixed: the t-statistic cell stays blank although HSTATS holds 9.9.
  second.HFLAG[0] = 0;
  second.HSTATS[0] = {0.05, 0.2, 0.2, 0.4, 0.4, 0.25, 0.3, 0.5, 9.9};
  second.REFDER = 0.25;
  return tables;
}

TEST(TabvarReportHetero, EnglishBlockWithEstimatedAndFixedDelta) {
  auto tables = two_variables(1);
  // NSTAT picks the statistic rows by position, reading HSTATS at the same position. Entries 0, 5,
  // 7 and 8 select the DELTA, original-units correlation, rate-of-substitution and t-statistic
  // rows.
  tables->card.NSTAT = {1, 0, 0, 0, 0, 1, 0, 1, 1};
  const auto row = [](const std::string& label, const std::string& cells) {
    return label48("     " + label) + cells;
  };
  // DIST is used by no variant, so each of its rows ends with two blank 10-column cells.
  const std::string blank2 = kBlank10 + kBlank10;
  EXPECT_EQ(lines({
                "",
                " Heteroskedasticity",
                " ------------------",
                "",
                "   Age of the head" + sp(20) + "  AGE     ",
                row("DELTA coefficient",
                    "  0.20D-01"
                    "  0.50D-01"),
                row("Correlation (Y,Z_m) original units",
                    "     0.150"
                    "     0.250"),
                row("Marg. Rate of Subst.(d X_ref/d Z_m)",
                    "  0.50D-01"
                    "  0.20D+01"),
                row("Conditional t-statistic for DELTA", " (   2.50)" + kBlank10),
                "",
                sp(3) + sp(35) + "  DIST    ",
                row("DELTA coefficient", blank2),
                row("Correlation (Y,Z_m) original units", blank2),
                row("Marg. Rate of Subst.(d X_ref/d Z_m)", blank2),
                row("Conditional t-statistic for DELTA", blank2),
            }),
            write(*tables));
}

TEST(TabvarReportHetero, FrenchLabelsAndHeading) {
  auto tables = two_variables(0);
  tables->card.NDT = 1;
  tables->card.NSTAT = {0, 1, 0, 0, 0, 0, 1, 0, 0};
  // With nvs 0 the French description is shown. Its 11 single-byte characters need 24 blanks to
  // reach column 38, where the name cell starts.
  tables->definitions.HDESC[0] = description("\xC2ge du chef");
  const std::string heading =
      " H\xE9t\xE9rosc\xE9"
      "dasticit\xE9";
  // Each accented letter is one byte, so the 19-byte heading gets 18 dashes, one per byte after
  // the leading blank.
  ASSERT_EQ(19u, heading.size());
  EXPECT_EQ(
      lines({
          "",
          heading,
          " " + std::string(18, '-'),
          "",
          "   \xC2ge du chef" + sp(24) + "  AGE     ",
          label48("     D\xE9riv\xE9"
                  "e de Y (valeur calcul\xE9"
                  "e)") +
              "  0.10D+00" + "  0.20D+00",
          label48("     Corr\xE9lation (Y,Z_m) transf. Box-Cox") + "     0.200" + "     0.300",
      }),
      write(*tables));
}

TEST(TabvarReportHetero, NoVariablesNoBlock) {
  // A zero NDT and a negative NDT both leave the block out entirely, even with every statistic row
  // switched on.
  for (const std::int32_t ndt : {0, -1}) {
    auto tables = two_variables(1);
    tables->card.NDT = ndt;
    tables->card.NSTAT.fill(1);
    EXPECT_EQ("", write(*tables)) << ndt;
  }
}

TEST(TabvarReportHetero, WithoutVariantsTheRowsCarryOnlyTheirLabels) {
  auto tables = two_variables(1);
  // With NEQ 0 the DELTA row keeps its label but has no cell. The expected row is the label plus
  // 18 blanks, not the full 48-column label area.
  tables->card.NEQ = 0;
  tables->card.NDT = 1;
  tables->card.NSTAT = {1, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(lines({
                "",
                " Heteroskedasticity",
                " ------------------",
                "",
                "   Age of the head" + sp(20) + "  AGE     ",
                "     DELTA coefficient" + sp(18),
            }),
            write(*tables));
}

}  // namespace
}  // namespace tabvar
