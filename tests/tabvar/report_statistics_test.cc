// PART I presented statistics: the second reading of the definitions file,
// variable headings, description, underline, statistic and LAM rows.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "record_io/fatal_error.h"
#include "report_test_support.h"
#include "tabvar/report/underline.h"
#include "tabvar/report/variable_heading.h"

namespace tabvar {
namespace {

using tabvar_report_test::Capture;
using tabvar_report_test::definitions_record;
using tabvar_report_test::description;
using tabvar_report_test::kBlank10;
using tabvar_report_test::label48;
using tabvar_report_test::lines;
using tabvar_report_test::make_tables;
using tabvar_report_test::name;
using tabvar_report_test::repeat;
using tabvar_report_test::set_definitions_file;
using tabvar_report_test::sp;

// A record with code 0 and blank fields, placed after each block's categories to close the block.
std::string end_of_block() {
  return definitions_record(0, "", "", "");
}

// Runs only the body of PART I, the category blocks, and returns its bytes.
std::string write(tabvar_report_test::ReportTables& tables) {
  Capture capture;
  tabvar_report_test::write_part(tables, 1, capture.out());
  return capture.bytes();
}

TEST(TabvarReportStatistics, CategoryOfOneVariantAmongThree) {
  auto tables = make_tables(3, 1);
  // One block, every statistic row switched on, English labels (nvs 1).
  tables->card.NBLOC = 1;
  tables->card.NSTAT.fill(1);
  // The first record of the block gives the variable heading, INCOME, and the next one a category,
  // LINC. With nvs 1 the English column supplies both texts.
  set_definitions_file(*tables,
                       definitions_record(1, "INCOME", "Revenu du m\xE9nage", "Household income") +
                           definitions_record(1, "LINC", "Logarithme du revenu", "Log of income") +
                           end_of_block() + "  separator\n");
  // The category table is set by hand: LINC has type 1, which writes no underline row.
  tables->definitions.NCAT = 1;
  tables->definitions.CATNAME[0] = name("LINC");
  tables->definitions.CATTYPE[0] = 1;
  Variant& second = tables->variants[1];
  second.USED[0] = 1;
  // Worked values: 123.4 prints as 0.12D+03 and -0.0005 as -0.50D-03. The rate 2.0 over REFDER 4.0
  // prints as 0.50D+00, and 3.14159 becomes (   3.14).
  second.STATS[0] = {123.4, 0.5, -0.0005, 0.5, -1.0, 0.25, 0.125, 2.0, 3.14159};
  second.REFDER = 4.0;
  second.LAMGRP[0] = 3;  // LAMCODE keeps its NUL characters: the label shows

  const auto row = [](const std::string& label, const std::string& cell) {
    return label48("     " + label) + kBlank10 + cell + kBlank10;
  };
  // Only the second variant uses LINC, so the first and third cells of each row are blank. The
  // dash line is 24 long: the 16-byte description plus 8.
  EXPECT_EQ(lines({
                " ",
                " " + repeat(24, '-'),
                " INCOME  Household income",
                " " + repeat(24, '-'),
                "",
                "   Log of income" + sp(22) + "  LINC    ",
                row("BETA coefficient", "  0.12D+03"),
                row("Derivative of Y (sample value)", "  0.50D+00"),
                row("Derivative of E(Y)", " -0.50D-03"),
                row("Elasticity of Y (sample value)", "     0.500"),
                row("Elasticity of E(Y)", "    -1.000"),
                row("Correlation (Y,X_k) original units", "     0.250"),
                row("Correlation (Y,X_k) Box-Cox transf.", "     0.125"),
                row("Marg. Rate of Subst.(d X_ref/d X_k)", "  0.50D+00"),
                row("Conditional t-statistic for BETA", " (   3.14)"),
                sp(48) + kBlank10 + "    LAM 3 " + kBlank10,
            }),
            write(*tables));
}

// Three blocks read from the French column: the first writes one of its two
// categories, the second none (no trace at all), the third three with a
// blank block description; numbering runs on across blocks.
TEST(TabvarReportStatistics, BlocksHeadingsUnderlinesAndLamRows) {
  // French column (nvs 0). Categories are numbered across blocks, so indexes 0 to 5 of USED and
  // LAMGRP are A, B, C, URBAIN, REGION and D.
  auto tables = make_tables(2, 0);
  tables->card.NBLOC = 3;
  set_definitions_file(
      *tables, definitions_record(1, "REV", "Revenu", "Income") +
                   definitions_record(1, "A", "Cat\xE9gorie A", "Category A") +
                   definitions_record(1, "B", "Cat\xE9gorie B", "Category B") + end_of_block() +
                   definitions_record(2, "VIDE", "Bloc inutilis\xE9", "Unused block") +
                   definitions_record(3, "C", "Jamais", "Never") + end_of_block() +
                   definitions_record(3, "ZONE", "", "Zone") +
                   definitions_record(3, "URBAIN", "Urbain", "Urban") +
                   definitions_record(2, "REGION", "R\xE9gion", "Region") +
                   definitions_record(4, "D", "Autre", "Other") + end_of_block());
  Definitions& definitions = tables->definitions;
  definitions.NCAT = 6;
  const char* names[] = {"A", "B", "C", "URBAIN", "REGION", "D"};
  // Type 3 gives a (Dummy) row with = marks and type 2 a (Quasi-dummy) row with - marks. Types 1
  // and 4 give no underline row.
  const std::int32_t types[] = {1, 1, 3, 3, 2, 4};
  for (int k = 0; k < 6; ++k) {
    definitions.CATNAME[k] = name(names[k]);
    definitions.CATTYPE[k] = types[k];
  }
  Variant& first = tables->variants[0];
  Variant& second = tables->variants[1];
  first.USED[1] = 1;
  // With LAMCODE set to these characters, B's LAM cell for the first variant stays blank although
  // LAMGRP is 4.
  first.LAMCODE[1] = {' ', 'n', 'l'};
  first.LAMGRP[1] = 4;
  second.USED[3] = 1;
  second.LAMGRP[3] = 10;
  first.USED[4] = 1;
  first.LAMGRP[4] = 9;
  second.USED[5] = 1;
  second.LAMGRP[5] = 1;

  // Block 2's only category C is used by no variant, so neither its heading nor the category
  // appears. ZONE's blank French description gives a 9-dash line, 1 plus 8.
  EXPECT_EQ(lines({
                " ",
                " " + repeat(14, '-'),
                " REV     Revenu",
                " " + repeat(14, '-'),
                "",
                "   Cat\xE9gorie B" + sp(24) + "  B       ",
                sp(48) + kBlank10 + kBlank10,
                " ",
                " " + repeat(9, '-'),
                " ZONE     ",
                " " + repeat(9, '-'),
                "",
                "   Urbain" + sp(29) + "  URBAIN  ",
                "   (Dummy)" + sp(30) + "======  ",
                sp(48) + kBlank10 + "   LAM 10 ",
                "",
                "   R\xE9gion" + sp(29) + "  REGION  ",
                "   (Quasi-dummy)" + sp(24) + "------  ",
                sp(48) + "    LAM 9 " + kBlank10,
                "",
                "   Autre" + sp(30) + "  D       ",
                sp(48) + kBlank10 + "    LAM 1 ",
            }),
            write(*tables));
}

// REFDER is left at its default, which the expected cells treat as zero: 2.0, -2.0 and 0.0 divided
// by it print Infinity, -Infinity and NaN.
TEST(TabvarReportStatistics, ZeroReferenceDerivativeGivesNonFiniteRates) {
  auto tables = make_tables(3, 1);
  tables->card.NBLOC = 1;
  // Only position 7, the rate-of-substitution row, is switched on.
  tables->card.NSTAT[7] = 1;
  set_definitions_file(*tables, definitions_record(1, "X", "", "Variable X") +
                                    definitions_record(1, "X1", "", "First") + end_of_block());
  tables->definitions.NCAT = 1;
  tables->definitions.CATNAME[0] = name("X1");
  const double rates[] = {2.0, -2.0, 0.0};
  for (int j = 0; j < 3; ++j) {
    tables->variants[j].USED[0] = 1;
    tables->variants[j].STATS[0][7] = rates[j];
  }
  // LAMGRP is left at its default, which appears as LAM 0 in every column.
  EXPECT_EQ(lines({
                " ",
                " " + repeat(18, '-'),
                " X       Variable X",
                " " + repeat(18, '-'),
                "",
                "   First" + sp(30) + "  X1      ",
                label48("     Marg. Rate of Subst.(d X_ref/d X_k)") + "  Infinity" + " -Infinity" +
                    "       NaN",
                sp(48) + "    LAM 0 " + "    LAM 0 " + "    LAM 0 ",
            }),
            write(*tables));
}

TEST(TabvarReportStatistics, WithoutVariantsNothingIsWritten) {
  // With NEQ 0 even the block heading is left out, since no variant of the run uses a category.
  auto tables = make_tables(0, 1);
  tables->card.NBLOC = 1;
  tables->card.NSTAT.fill(1);
  set_definitions_file(*tables, definitions_record(1, "X", "", "Variable X") +
                                    definitions_record(1, "X1", "", "First") + end_of_block());
  tables->definitions.NCAT = 1;
  tables->definitions.CATNAME[0] = name("X1");
  tables->variants[0].USED[0] = 1;  // beyond NEQ: not a variant of this run
  EXPECT_EQ("", write(*tables));
}

TEST(TabvarReportStatistics, ShortDefinitionsFileIsAFatalError) {
  auto tables = make_tables(1, 1);
  // Two blocks are announced but the file holds one, so reading the second block header reaches
  // end of file.
  tables->card.NBLOC = 2;
  set_definitions_file(*tables, definitions_record(1, "X", "", "Variable X") + end_of_block());
  try {
    write(*tables);
    FAIL() << "a missing block header must end the run";
  } catch (const record_io::FatalError& error) {
    EXPECT_EQ(record_io::Failure::end_of_file, error.kind());
  }
}

TEST(TabvarReportStatistics, MoreCategoriesThanTheTableHoldsAreRefused) {
  auto tables = make_tables(1, 1);
  tables->card.NBLOC = 1;
  std::string text = definitions_record(1, "X", "", "Variable X");
  // Writes kMaxCategories + 1 category records after the header, one more than the table holds.
  for (int k = 0; k <= kMaxCategories; ++k) text += definitions_record(1, "C", "", "");
  set_definitions_file(*tables, text + end_of_block());
  try {
    write(*tables);
    FAIL() << "category 351 must be refused";
  } catch (const record_io::FatalError& error) {
    EXPECT_EQ(record_io::Failure::limit, error.kind());
    // The header is record 1, so category 351 sits on record 352.
    EXPECT_EQ(352, error.record());
  }
}

// description_length ignores trailing blanks, keeps leading ones and gives 1 for an empty text.
// The dash line is that length plus 8 for the name column.
TEST(TabvarReportStatistics, VariableHeadingSpansNameAndDescription) {
  const struct {
    const char* description;
    int length;
    std::string name_line;
  } cases[] = {
      {"Household income", 16, " INCOME  Household income"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678", 35, " INCOME  ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678"},
      {"", 1, " INCOME   "},
      {"  Two  words", 12, " INCOME    Two  words"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.length, description_length(c.description)) << c.description;
    Capture capture;
    write_variable_heading(capture.out(), "INCOME", c.description);
    const std::string dash_line = " " + repeat(c.length + 8, '-');
    EXPECT_EQ(lines({" ", dash_line, c.name_line, dash_line}), capture.bytes()) << c.description;
  }
}

// The mark is = for type 3 and - for types 2 and 4. It covers each column up to the last non-blank
// of the name, leading and inner blanks included, or one column for an empty name. The rest are
// left as they were.
TEST(TabvarReportStatistics, UnderlineMarksTheNameUpToItsLastNonBlank) {
  const struct {
    std::int32_t type;
    const char* name;
    const char* marks;
  } cases[] = {
      {3, "URBAN", "=====xxx"},    {2, "URBAN", "-----xxx"}, {4, "URBAN", "-----xxx"},
      {3, "ABCDEFGH", "========"}, {2, " X", "--xxxxxx"},    {3, "", "=xxxxxxx"},
      {3, "A B", "===xxxxx"},
  };
  for (const auto& c : cases) {
    // x fills the array so the test can see which of the 8 positions UNDERLINE leaves untouched.
    UnderlineMarks marks = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    UNDERLINE(c.type, c.name, marks);
    EXPECT_EQ(c.marks, std::string(marks.data(), marks.size())) << c.type << " " << c.name;
  }
}

// Only types 3 and 2 write a row: the label padded to column 40, then the 8 marks with blanks
// after the name.
TEST(TabvarReportStatistics, UnderlineRowOnlyForDummiesAndQuasiDummies) {
  const struct {
    std::int32_t type;
    std::string bytes;
  } cases[] = {
      {3, lines({"   (Dummy)" + sp(30) + "=====   "})},
      {2, lines({"   (Quasi-dummy)" + sp(24) + "-----   "})},
      {0, ""},
      {1, ""},
      {4, ""},
      {-3, ""},
  };
  for (const auto& c : cases) {
    Capture capture;
    write_underline_row(capture.out(), c.type, "URBAN");
    EXPECT_EQ(c.bytes, capture.bytes()) << c.type;
  }
}

}  // namespace
}  // namespace tabvar
