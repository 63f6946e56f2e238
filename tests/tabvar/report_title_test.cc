// Title blocks: part title, model type and the identification of every
// variant in its value block, in both languages.

#include <gtest/gtest.h>

#include <string>

#include "report_test_support.h"
#include "tabvar/report/title_block.h"

namespace tabvar {
namespace {

using tabvar_report_test::Capture;
using tabvar_report_test::label48;
using tabvar_report_test::lines;
using tabvar_report_test::make_tables;
using tabvar_report_test::name;
using tabvar_report_test::padded;
using tabvar_report_test::sp;

// Two variants: a left-justified name and a right-justified dependent
// variable as the loader leaves them.
std::unique_ptr<tabvar_report_test::ReportTables> two_variants(int nvs) {
  // The second argument picks the language: the English tests pass 1 and the French test passes 0,
  // and later tests set card.NVS to 0 on the same tables to switch to French.
  auto tables = make_tables(2, nvs);
  // VNAME is padded to nine columns and left-justified, and SPATIAL99 fills all nine. The
  // expectations print each name in a ten-column field after one space, as " BASE     ".
  tables->variants[0].VNAME = padded<9>("BASE");
  tables->variants[0].VERS = 1;
  // DEPVAR keeps the leading spaces the loader leaves, so it prints right-aligned in its
  // ten-column field as "      LOGY".
  tables->variants[0].DEPVAR = name("    LOGY");
  tables->variants[1].VNAME = padded<9>("SPATIAL99");
  // A version is right-aligned in ten columns: 1234 follows six spaces and version 1 follows nine.
  tables->variants[1].VERS = 1234;
  tables->variants[1].DEPVAR = name("       Y");
  tables->XREF[0] = name("INCOME");
  tables->XREF[1] = name("PRICE");
  return tables;
}

// Returns the raw captured bytes, so the expectations check exact widths, the one-byte accented
// letters and the CRLF line ends.
std::string write(tabvar_report_test::ReportTables& tables, int part) {
  Capture capture;
  write_title_block(capture.out(), tabvar_report_test::model_of(tables), part);
  return capture.bytes();
}

// Each row is its label padded to 48 columns, then one ten-column field per variant. The model
// type comes from model_of, not from two_variants.
TEST(TabvarReportTitle, EnglishPartOneWithReferenceVariables) {
  auto tables = two_variants(1);
  tables->card.NSTAT[7] = 1;
  EXPECT_EQ(lines({
                " PART I. Presented statistics",
                label48("   Model type") + "     R-4.6" + "     R-4.6",
                label48("   Name of the variant") + " BASE     " + " SPATIAL99",
                label48("   Version number of the variant") + "         1" + "      1234",
                label48("   Dependent variable in the variant") + "      LOGY" + "         Y",
                label48("   Reference variable X_ref for M.R.S.") + "  INCOME  " + "  PRICE   ",
            }),
            write(*tables, 1));
}

// Only zero hides the reference row; a negative value shows it just like a positive one. Without
// that row the block ends with the dependent-variable line.
TEST(TabvarReportTitle, ReferenceRowOnlyWhenNstat8IsNotZero) {
  const struct {
    std::int32_t nstat8;
    bool reference_row;
  } cases[] = {{0, false}, {-1, true}, {1, true}};
  for (const auto& c : cases) {
    auto tables = two_variants(1);
    tables->card.NSTAT[7] = c.nstat8;
    const std::string bytes = write(*tables, 1);
    const std::string last_line =
        label48("   Dependent variable in the variant") + "      LOGY" + "         Y\r\n";
    // Stops the case when the block is too short to hold even the dependent-variable line.
    ASSERT_GE(bytes.size(), last_line.size());
    EXPECT_EQ(!c.reference_row, bytes.ends_with(last_line)) << c.nstat8;
    EXPECT_EQ(c.reference_row, bytes.find("INCOME") != std::string::npos) << c.nstat8;
  }
}

// NSTAT[7] = 2 shows that any non-zero value, not only 1, turns the reference row on.
TEST(TabvarReportTitle, FrenchPartOneWithReferenceVariables) {
  auto tables = two_variants(0);
  tables->card.NSTAT[7] = 2;
  // The literal is split after the escape because a hex escape takes every hex digit that follows,
  // and the next letter e would join it. The same split comes again below, before f.
  const std::string title =
      " PARTIE I. Statistiques pr\xE9sent\xE9"
      "es";
  const std::string model_type = "   Type de mod\xE8le";
  // Each escape is one byte, so the title is 34 bytes and the model-type label 17. These sizes
  // decide how far label48 pads before the value fields.
  ASSERT_EQ(34u, title.size());
  ASSERT_EQ(17u, model_type.size());
  EXPECT_EQ(lines({
                title,
                label48(model_type) + "     R-4.6" + "     R-4.6",
                label48("   Nom de la variante") + " BASE     " + " SPATIAL99",
                label48("   Num\xE9ro de version de la variante") + "         1" + "      1234",
                label48("   Variable d\xE9pendante dans la variante") + "      LOGY" + "         Y",
                label48("   Variable de r\xE9"
                        "f\xE9rence X_ref pour T.M.S.") +
                    "  INCOME  " + "  PRICE   ",
            }),
            write(*tables, 1));
}

// Part II adds an indented line naming its t-statistic, 10 spaces in English and 12 in French. It
// drops the reference row even though NSTAT[7] is 1.
TEST(TabvarReportTitle, PartTwoAnnouncesItsTStatisticsAndNeverShowsReferences) {
  auto tables = two_variants(1);
  tables->card.NSTAT[7] = 1;
  EXPECT_EQ(lines({
                " PART II. Parameters",
                sp(10) + "t-statistic unconditional (=0) [=1]",
                label48("   Model type") + "     R-4.6" + "     R-4.6",
                label48("   Name of the variant") + " BASE     " + " SPATIAL99",
                label48("   Version number of the variant") + "         1" + "      1234",
                label48("   Dependent variable in the variant") + "      LOGY" + "         Y",
            }),
            write(*tables, 2));

  // Changing NVS on the same tables switches the output to French, so the language is read at each
  // write, not when the tables are made.
  tables->card.NVS = 0;
  EXPECT_EQ(lines({
                " PARTIE II. Param\xE8tres",
                sp(12) + "Stat. t non conditionnelle (=0) [=1]",
                label48("   Type de mod\xE8le") + "     R-4.6" + "     R-4.6",
                label48("   Nom de la variante") + " BASE     " + " SPATIAL99",
                label48("   Num\xE9ro de version de la variante") + "         1" + "      1234",
                label48("   Variable d\xE9pendante dans la variante") + "      LOGY" + "         Y",
            }),
            write(*tables, 2));
}

TEST(TabvarReportTitle, PartThreeInBothLanguages) {
  auto tables = two_variants(1);
  tables->card.NSTAT[7] = 1;
  EXPECT_EQ(lines({
                " PART III. General statistics",
                label48("   Model type") + "     R-4.6" + "     R-4.6",
                label48("   Name of the variant") + " BASE     " + " SPATIAL99",
                label48("   Version number of the variant") + "         1" + "      1234",
                label48("   Dependent variable in the variant") + "      LOGY" + "         Y",
            }),
            write(*tables, 3));

  tables->card.NVS = 0;
  const std::string title = " PARTIE III. Statistiques g\xE9n\xE9rales";
  // 35 bytes: each accented letter counts once.
  ASSERT_EQ(35u, title.size());
  EXPECT_EQ(lines({
                title,
                label48("   Type de mod\xE8le") + "     R-4.6" + "     R-4.6",
                label48("   Nom de la variante") + " BASE     " + " SPATIAL99",
                label48("   Num\xE9ro de version de la variante") + "         1" + "      1234",
                label48("   Variable d\xE9pendante dans la variante") + "      LOGY" + "         Y",
            }),
            write(*tables, 3));
}

// With no variants the labels are not padded to 48 columns, so each line ends right after its
// label. The reference row still appears.
TEST(TabvarReportTitle, WithoutVariantsTheRowsEndAfterTheirTitles) {
  auto tables = make_tables(0, 1);
  tables->card.NSTAT[7] = 1;
  EXPECT_EQ(lines({
                " PART I. Presented statistics",
                "   Model type",
                "   Name of the variant",
                "   Version number of the variant",
                "   Dependent variable in the variant",
                "   Reference variable X_ref for M.R.S.",
            }),
            write(*tables, 1));
}

TEST(TabvarReportTitle, TenVariantsFillTheWholeLine) {
  auto tables = make_tables(10, 1);
  std::string versions;
  for (int j = 0; j < 10; ++j) {
    tables->variants[j].VERS = j + 1;
    // Version j+1 is right-aligned in ten columns: nine spaces before a single digit, eight before
    // 10.
    versions += (j + 1 < 10 ? "         " : "        ") + std::to_string(j + 1);
  }
  const std::string bytes = write(*tables, 3);
  const std::string version_line = label48("   Version number of the variant") + versions;
  // 48 label columns plus ten fields of ten columns make 148. Finding the row between two CRLFs
  // proves it is written as one line.
  ASSERT_EQ(148u, version_line.size());
  EXPECT_NE(std::string::npos, bytes.find("\r\n" + version_line + "\r\n"));
}

}  // namespace
}  // namespace tabvar
