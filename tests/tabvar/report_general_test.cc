// PART III general statistics: 27 rows in a fixed order in both languages,
// the derived counts and each variant's own number of observations.

#include <gtest/gtest.h>

#include <string>

#include "report_test_support.h"

namespace tabvar {
namespace {

using tabvar_report_test::Capture;
using tabvar_report_test::label48;
using tabvar_report_test::lines;
using tabvar_report_test::make_tables;
using tabvar_report_test::sp;

// Writes only part 3 of the tables into a fresh capture and returns its exact bytes, line ends
// included.
std::string write(tabvar_report_test::ReportTables& tables) {
  Capture capture;
  tabvar_report_test::write_part(tables, 3, capture.out());
  return capture.bytes();
}

// Variant 1: five BETA records, a distinct LAMBDA(Y), nothing else.
// Variant 2: every count different, so that a row showing the wrong count
// cannot go unnoticed.
std::unique_ptr<tabvar_report_test::ReportTables> two_variants(int nvs) {
  // Two variants. nvs picks the report language: 1 gives English and 0 French in the tests below.
  auto tables = make_tables(2, nvs);
  Variant& first = tables->variants[0];
  // The expected row shows this in F10.2 as "-1234.57".
  first.LOGL = -1234.5678;
  first.R2P = 0.5;
  first.R2PADJ = 0.4567;
  first.R2L = 0.125;
  // Prints as 0.001 in F10.3, while the second variant's -0.0004 prints as 0.000 with no minus
  // sign.
  first.R2LADJ = 0.0005;
  first.PLIM = 0.0;
  first.NOBS = 100;
  // The Beta .Estimated row shows one less than NBETA (4 here, 29 for the second variant). The
  // degrees of freedom row shows one less than NEST (5 and 76), and Total .Estimated shows NEST
  // itself (6 and 77).
  first.NBETA = 5;
  first.NEST = 6;
  // The only parameter count set for this variant, so its Distinct row shows 1 and every other
  // count row shows 0 apart from the constant.
  first.PCOUNT[kLambdaYDistinct] = 1;
  first.YMEAN = 123.4;
  // A value this small goes to the exponent cell, " -0.10D-03".
  first.EYMEAN = -0.0001;
  Variant& second = tables->variants[1];
  second.LOGL = 12.0;
  second.R2P = 1.0;
  second.R2PADJ = 0.75;
  second.R2L = -0.5;
  second.R2LADJ = -0.0004;
  second.PLIM = 0.3333;
  second.NOBS = 120;
  second.NBETA = 30;
  second.NEST = 77;
  // Counts 11, 12, and so on give each kind's row a number no other row shows. The constant's 12
  // is then overwritten with 1, which is why 12 appears nowhere in the expected rows.
  for (int k = 0; k < kParameterKinds; ++k) second.PCOUNT[k] = 11 + k;  // kind k+1 -> 10+(k+1)
  second.PCOUNT[kConstant] = 1;
  second.YMEAN = 0.0;
  // 1.0e100 needs a three-digit exponent, giving "  0.10+101" without the D.
  second.EYMEAN = 1.0e100;
  return tables;
}

// Counts of variant 2: PCOUNT(i,k) = 10 + k, the constant 1; total fixed
// 23 + 20 + 18 + 16 + 13 = 90.
TEST(TabvarReportGeneral, EnglishRowsWithEachVariantsOwnCounts) {
  auto tables = two_variants(1);
  // A value row is the label as label48 lays it out, then one ten-character cell per variant.
  // Heading rows without values are plain strings.
  const auto row = [](const std::string& label, const char* first, const char* second) {
    return label48(label) + first + second;
  };
  EXPECT_EQ(lines({
                "",
                row(" Log-likelihood", "  -1234.57", "     12.00"),
                "",
                row(" Degrees of freedom", "         5", "        76"),
                "",
                row(" Pearson R2", "     0.500", "     1.000"),
                row(" Pearson R2 adjusted for Degrees of freedom", "     0.457", "     0.750"),
                "",
                row(" Pseudo-(L)-R2", "     0.125", "    -0.500"),
                row(" Pseudo-(L)-R2 adjusted for Degrees of freedom", "     0.001", "     0.000"),
                "",
                row(" Average probability (Y=limit observation)", "     0.000", "     0.333"),
                "",
                row(" Sample     - Number of observations", "       100", "       120"),
                "",
                " Total number of fixed or estimated parameters:",
                row(sp(12) + "- Beta .Estimated", "         4", "        29"),
                row(sp(19) + ".Constant", "         1", "         1"),
                sp(12) + "- Lambda(y)",
                row(sp(19) + ".Fixed", "         0", "        23"),
                row(sp(19) + ".Estimated .Constrained", "         0", "        21"),
                row(sp(30) + ".Distinct", "         1", "        22"),
                sp(12) + "- Lambda(x)",
                row(sp(19) + ".Fixed", "         0", "        20"),
                row(sp(19) + ".Estimated", "         0", "        19"),
                sp(12) + "- Heteroskedasticity",
                sp(15) + "Delta",
                row(sp(19) + ".Fixed", "         0", "        18"),
                row(sp(19) + ".Estimated", "         0", "        17"),
                sp(15) + "Lambda(z)",
                row(sp(19) + ".Fixed", "         0", "        16"),
                row(sp(19) + ".Estimated", "         0", "        15"),
                sp(12) + "- Autocorrelation",
                row(sp(15) + "Rho .Estimated", "         0", "        14"),
                row(sp(15) + "Pi  .Fixed", "         0", "        13"),
                row(sp(19) + ".Estimated", "         0", "        11"),
                sp(12) + "- Total",
                row(sp(19) + ".Fixed", "         0", "        90"),
                row(sp(19) + ".Estimated", "         6", "        77"),
                "",
                row(" Mean of observed Y", "  0.12D+03", "  0.00D+00"),
                "",
                row(" Mean of estimated E(Y)", " -0.10D-03", "  0.10+101"),
            }),
            write(*tables));
}

// The same values in French. Sub-rows sit one column further right (13 and 20 instead of 12 and
// 19), and .Distinct one further left at 28, so each language carries its own indentation.
TEST(TabvarReportGeneral, FrenchRowsKeepTheirOwnIndentation) {
  auto tables = two_variants(0);
  const auto row = [](const std::string& label, const char* first, const char* second) {
    return label48(label) + first + second;
  };
  // The literal is split after \xC9 because the next letter, c, is a hex digit and would otherwise
  // extend the escape. The same split ends \xE9 before "dasticit" below.
  const std::string sample =
      " \xC9"
      "chantillon - Nombre d'observations";
  // Each accented letter is one byte here, so the label must be 36 bytes. The assertion checks
  // that the split literal came out as intended before the row widths depend on it.
  ASSERT_EQ(36u, sample.size());
  EXPECT_EQ(
      lines({
          "",
          row(" Log de vraisemblance", "  -1234.57", "     12.00"),
          "",
          row(" Degr\xE9s de libert\xE9", "         5", "        76"),
          "",
          row(" Pearson R2", "     0.500", "     1.000"),
          row(" Pearson R2 ajust\xE9 pour Degr\xE9s de libert\xE9", "     0.457", "     0.750"),
          "",
          row(" Pseudo-(L)-R2", "     0.125", "    -0.500"),
          row(" Pseudo-(L)-R2 ajust\xE9 pour Degr\xE9s de libert\xE9", "     0.001", "     0.000"),
          "",
          row(" Probabilit\xE9 moyenne (Y=observation limite)", "     0.000", "     0.333"),
          "",
          row(sample, "       100", "       120"),
          "",
          " Nombre total de param\xE8tres fix\xE9s ou estim\xE9s:",
          row(sp(13) + "- Beta .Estim\xE9", "         4", "        29"),
          row(sp(20) + ".Constante", "         1", "         1"),
          sp(13) + "- Lambda(y)",
          row(sp(20) + ".Fix\xE9", "         0", "        23"),
          row(sp(20) + ".Estim\xE9 .Contraint", "         0", "        21"),
          row(sp(28) + ".Distinct", "         1", "        22"),
          sp(13) + "- Lambda(x)",
          row(sp(20) + ".Fix\xE9", "         0", "        20"),
          row(sp(20) + ".Estim\xE9", "         0", "        19"),
          sp(13) + "- H\xE9t\xE9rosc\xE9"
                   "dasticit\xE9",
          sp(16) + "Delta",
          row(sp(20) + ".Fix\xE9", "         0", "        18"),
          row(sp(20) + ".Estim\xE9", "         0", "        17"),
          sp(16) + "Lambda(z)",
          row(sp(20) + ".Fix\xE9", "         0", "        16"),
          row(sp(20) + ".Estim\xE9", "         0", "        15"),
          sp(13) + "- Autocorr\xE9lation",
          row(sp(16) + "Rho .Estim\xE9", "         0", "        14"),
          row(sp(16) + "Pi  .Fix\xE9", "         0", "        13"),
          row(sp(20) + ".Estim\xE9", "         0", "        11"),
          sp(13) + "- Total",
          row(sp(20) + ".Fix\xE9", "         0", "        90"),
          row(sp(20) + ".Estim\xE9", "         6", "        77"),
          "",
          row(" Moyenne de Y observ\xE9", "  0.12D+03", "  0.00D+00"),
          "",
          row(" Moyenne de E(Y) estim\xE9", " -0.10D-03", "  0.10+101"),
      }),
      write(*tables));
}

// With no variants, every row keeps its label and loses its cells, with no padding after the
// label. The blank separator lines stay where they were.
TEST(TabvarReportGeneral, WithoutVariantsEveryRowKeepsItsLabels) {
  auto tables = make_tables(0, 1);
  EXPECT_EQ(lines({
                "",
                " Log-likelihood",
                "",
                " Degrees of freedom",
                "",
                " Pearson R2",
                " Pearson R2 adjusted for Degrees of freedom",
                "",
                " Pseudo-(L)-R2",
                " Pseudo-(L)-R2 adjusted for Degrees of freedom",
                "",
                " Average probability (Y=limit observation)",
                "",
                " Sample     - Number of observations",
                "",
                " Total number of fixed or estimated parameters:",
                sp(12) + "- Beta .Estimated",
                sp(19) + ".Constant",
                sp(12) + "- Lambda(y)",
                sp(19) + ".Fixed",
                sp(19) + ".Estimated .Constrained",
                sp(30) + ".Distinct",
                sp(12) + "- Lambda(x)",
                sp(19) + ".Fixed",
                sp(19) + ".Estimated",
                sp(12) + "- Heteroskedasticity",
                sp(15) + "Delta",
                sp(19) + ".Fixed",
                sp(19) + ".Estimated",
                sp(15) + "Lambda(z)",
                sp(19) + ".Fixed",
                sp(19) + ".Estimated",
                sp(12) + "- Autocorrelation",
                sp(15) + "Rho .Estimated",
                sp(15) + "Pi  .Fixed",
                sp(19) + ".Estimated",
                sp(12) + "- Total",
                sp(19) + ".Fixed",
                sp(19) + ".Estimated",
                "",
                " Mean of observed Y",
                "",
                " Mean of estimated E(Y)",
            }),
            write(*tables));
}

}  // namespace
}  // namespace tabvar
