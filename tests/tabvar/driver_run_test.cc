// Whole tabvar runs in process: standard input, the files it names and
// the bytes of standard output and standard error, with the exit status.
#include <gtest/gtest.h>

#include <string>

#include "record_io/program.h"
#include "tabvar/run.h"
#include "tests/tabvar/input_test_helpers.h"

namespace {

using tabvar_test::card_echo;
using tabvar_test::english_definitions_echo;
using tabvar_test::fixture_files;
using tabvar_test::french_definitions_echo;
using tabvar_test::run;
using tabvar_test::sp;

// The four empty CR LF lines that begin the output of a list-only run, before the definitions
// echo; the NLIST=2 run below has none of them.
const std::string kFourEmptyLines = "\r\n\r\n\r\n\r\n";

// NEQ=1 and NDT=1 take the two name lines AGE1 and LOGINC; definitions.txt follows them.
TEST(TabvarDriverListOnly, FrenchRunEchoesDefinitionsThenCardAndReadsNoResultsFile) {
  auto files = fixture_files({"definitions.txt"});
  // No results file name follows: a list-only run must not ask for one.
  const auto result =
      run(" &CARD NLIST=1 NEQ=1 NDT=1 NBLOC=2 NMATR=2 /\n"
          "AGE1\n"
          "LOGINC\n"
          "definitions.txt\n",
          files);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // Every count is echoed right-aligned in 12 columns, each but NSTAT ended by a comma; NSTAT
  // unset shows as 9*0, and a / line closes the card.
  EXPECT_EQ(result.out, kFourEmptyLines + french_definitions_echo() +
                            " &CARD\r\n"
                            " NBLOC   =           2,\r\n"
                            " NMATR   =           2,\r\n"
                            " NEQ     =           1,\r\n"
                            " NDT     =           1,\r\n"
                            " NVS     =           0,\r\n"
                            " NLIST   =           1,\r\n"
                            " NSTAT   = 9*0\r\n"
                            " /\r\n");
}

// Differs from the French run by NVS=1, by NEQ=2 and by a card that spans two records.
TEST(TabvarDriverListOnly, EnglishRunTakesTheEnglishColumnAndEchoesNstatRuns) {
  auto files = fixture_files({"definitions.txt"});
  const auto result =
      run("&CARD NVS=1, NLIST=1, NEQ=2, NBLOC=2, NMATR=2,\n"
          "      NSTAT=1,7*0,1 /\n"
          "AGE1\n"
          "LOGINC\n"
          "definitions.txt\n",
          files);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // The nine NSTAT values are echoed as runs: 1, then 7*0, then 1. The card_echo values here match
  // the card's NBLOC, NMATR, NEQ, NDT, NVS and NLIST in that order.
  EXPECT_EQ(result.out, kFourEmptyLines + english_definitions_echo() +
                            card_echo(2, 2, 2, 0, 1, 1, "           1, 7*0,           1"));
}

TEST(TabvarDriverListOnly, EchoLinesAreLatin1BytesOfFixedLength) {
  auto files = fixture_files({"definitions.txt"});
  // NBLOC=1 and no name lines: only the first block is read.
  const auto result = run("&CARD NLIST=1 NBLOC=1 /\ndefinitions.txt\n", files);
  ASSERT_EQ(result.status, 0);
  // Block header: 5 + 5 + 8 + 5 + 35 columns; the accented letter is one byte.
  const std::string header = "    1     AGE" + sp(10) +
                             "Age du chef de m\xE9"
                             "nage" +
                             sp(14);
  // Worked count: "    1" is 5, then five blanks, "AGE" padded to 8 and five more blanks make
  // sp(10), then the 21-byte description plus sp(14) make 35: 58 in all, where UTF-8 would give
  // 59.
  ASSERT_EQ(header.size(), 58u);
  // The CR LF on both sides make the header a whole echoed line, not part of a longer one.
  EXPECT_NE(result.out.find("\r\n" + header + "\r\n"), std::string::npos);
}

TEST(TabvarDriverListOnly, NegativeCountsMeanNoneButAreEchoedAsRead) {
  auto files = fixture_files({"definitions_separator_only.txt"});
  // NDT, NMATR and NBLOC below 0 read no names, no blocks, no matrices.
  const auto result =
      run("&CARD NLIST=1 NDT=-3 NMATR=-2 NBLOC=-1 /\n"
          "definitions_separator_only.txt\n",
          files);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // No definitions echo follows the empty lines, and each negative count is echoed as written.
  EXPECT_EQ(result.out, kFourEmptyLines +
                            " &CARD\r\n"
                            " NBLOC   =          -1,\r\n"
                            " NMATR   =          -2,\r\n"
                            " NEQ     =           0,\r\n"
                            " NDT     =          -3,\r\n"
                            " NVS     =           0,\r\n"
                            " NLIST   =           1,\r\n"
                            " NSTAT   = 9*0\r\n"
                            " /\r\n");
}

// ---------------------------------------------------------------------------
// Error stops: the message is the last output and the exit status is 2.

const std::string kThreeEmptyLines = "\r\n\r\n\r\n";

// Three variants, the third results file absent from the file system.
TEST(TabvarDriverErrorStop, VariableNotDefinedInVariantTwoOfThree) {
  auto files =
      fixture_files({"definitions.txt", "results_base.txt", "results_undefined_variable.txt"});
  // The third results file does not exist: the run must stop before it.
  const auto result =
      run("&CARD NEQ=3 NDT=1 NBLOC=2 NMATR=2 /\n"
          "AGE1\nAGE1\nAGE1\n"
          "LOGINC\n"
          "definitions.txt\n"
          "results_base.txt\n"
          "results_undefined_variable.txt\n"
          "not_there.txt\n",
          files);
  // Status 2 marks an error stop, unlike the status 1 of a fatal error.
  EXPECT_EQ(result.status, 2);
  // Standard error gets the message too, on one line.
  EXPECT_EQ(result.err,
            "tabvar: error stop: file \"results_undefined_variable.txt\", record 5: NOSUCH   : "
            "This variable used in Variant no.  22 does not appear in the file containing the "
            "list of definitions and categories of the independent variables X\n");
  // The card echo comes first with no empty lines before it; after it, three empty lines and the
  // message indented five blanks and wrapped over two CR LF lines.
  EXPECT_EQ(result.out, card_echo(2, 2, 3, 1, 0, 0, " 9*0") + kThreeEmptyLines +
                            "     NOSUCH   : This variable used in Variant no.  22 does not "
                            "appear in the file containing the list of definitions\r\n"
                            "and categories of the independent variables X\r\n");
}

TEST(TabvarDriverErrorStop, MatrixNotDefinedInVariantThreeOfThree) {
  auto files =
      fixture_files({"definitions.txt", "results_base.txt", "results_undefined_matrix.txt"});
  // results_undefined_matrix.txt holds the RHO record of its first listed
  // name only: the stop comes before the second one would be read.
  const auto result =
      run("&CARD NEQ=3 NDT=1 NBLOC=2 NMATR=2 /\n"
          "AGE1\nLOGINC\nAGE2\n"
          "LOGINC\n"
          "definitions.txt\n"
          "results_base.txt\n"
          "results_base.txt\n"
          "results_undefined_matrix.txt\n",
          files);
  EXPECT_EQ(result.status, 2);
  // Record 6 of the third file holds the undefined matrix WNONE.
  EXPECT_EQ(result.err,
            "tabvar: error stop: file \"results_undefined_matrix.txt\", record 6: WNONE    : "
            "This matrix name used in Variant no.  33 does not appear in the file containing "
            "the list of definitions of the matrices R\n");
  EXPECT_EQ(result.out, card_echo(2, 2, 3, 1, 0, 0, " 9*0") + kThreeEmptyLines +
                            "     WNONE    : This matrix name used in Variant no.  33 does not "
                            "appear in the file containing the list of definitions\r\n"
                            "of the matrices R\r\n");
}

TEST(TabvarDriverErrorStop, HeteroskedasticityVariableNotListedInVariantTwoOfTwo) {
  auto files =
      fixture_files({"definitions.txt", "results_base.txt", "results_unlisted_hetero.txt"});
  // The DELTA record of ZVAR has no LAMBDA(Z) record after it: the stop
  // comes before it would be read.
  const auto result =
      run("&CARD NEQ=2 NDT=1 NBLOC=2 NMATR=2 NVS=1 /\n"
          "AGE1\nAGE1\n"
          "LOGINC\n"
          "definitions.txt\n"
          "results_base.txt\n"
          "results_unlisted_hetero.txt\n",
          files);
  EXPECT_EQ(result.status, 2);
  // The one-line message words it differently from the report: it names the line and the names of
  // standard input, while standard output keeps the three-line text.
  EXPECT_EQ(result.err,
            "tabvar: error stop: file \"results_unlisted_hetero.txt\", record 5: the DELTA "
            "record names the heteroskedasticity variable \"ZVAR\", which is none of the 1 that "
            "standard input names on line 4 (\"LOGINC\"); check the names\n");
  EXPECT_EQ(result.out, card_echo(2, 2, 2, 1, 1, 0, " 9*0") + kThreeEmptyLines +
                            "     ZVAR     : This variable used in Variant no.  44\r\n"
                            "in the heteroskedasticity function does not appear in\r\n"
                            "the second input card\r\n");
}

// NDT unset means no heteroskedasticity names; the card echo shows NDT 0.
TEST(TabvarDriverErrorStop, NoHeteroskedasticityNamesStopsAtTheFirstDelta) {
  auto files = fixture_files({"definitions.txt", "results_base.txt"});
  // results_base.txt has a DELTA record for LOGINC; with NDT 0 no name can
  // match it.
  const auto result =
      run("&CARD NEQ=1 NBLOC=2 NMATR=2 /\n"
          "AGE1\n"
          "definitions.txt\n"
          "results_base.txt\n",
          files);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, card_echo(2, 2, 1, 0, 0, 0, " 9*0") + kThreeEmptyLines +
                            "     LOGINC   : This variable used in Variant no.  11\r\n"
                            "in the heteroskedasticity function does not appear in\r\n"
                            "the second input card\r\n");
}

// NLIST=2: the definitions echo comes first with no empty lines before it, then the card echo,
// then the error stop of the only variant.
TEST(TabvarDriverErrorStop, ListingRunThatGoesOnWritesNoBlankLinesBeforeTheEcho) {
  auto files = fixture_files({"definitions.txt", "results_undefined_variable.txt"});
  // NLIST 2 echoes the definitions and goes on to the variants.
  const auto result =
      run("&CARD NLIST=2 NEQ=1 NBLOC=2 NMATR=2 /\n"
          "AGE1\n"
          "definitions.txt\n"
          "results_undefined_variable.txt\n",
          files);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, french_definitions_echo() + card_echo(2, 2, 1, 0, 0, 2, " 9*0") +
                            kThreeEmptyLines +
                            "     NOSUCH   : This variable used in Variant no.  22 does not "
                            "appear in the file containing the list of definitions\r\n"
                            "and categories of the independent variables X\r\n");
}

// ---------------------------------------------------------------------------
// Fatal errors: a diagnostic on standard error, exit status 1, and what was
// written before stays written.

struct FatalCase {
  // Names the test instance, so it must be unique and usable as a test name.
  const char* label;
  std::string input;
  // The exact standard output, which keeps what was written before the failure.
  std::string expected_out;
  // Standard error must start with this text; the rest of it is not checked.
  std::string diagnostic_start;
};

class TabvarDriverFatal : public testing::TestWithParam<FatalCase> {};

TEST_P(TabvarDriverFatal, EndsWithDiagnosticAndStatusOne) {
  // Each instance gets the same four fixtures; a case that names any other file finds it missing.
  auto files = fixture_files({"definitions.txt", "definitions_bad_field.txt", "results_base.txt",
                              "results_truncated.txt"});
  const FatalCase& c = GetParam();
  const auto result = run(c.input, files);
  // kExitFatal is the status 1 that other tests check as a number.
  EXPECT_EQ(result.status, record_io::kExitFatal);
  EXPECT_EQ(result.out, c.expected_out);
  EXPECT_EQ(result.err.rfind(c.diagnostic_start, 0), 0u) << result.err;
  // Without this, an empty standard error would pass the next check, since npos equals size() - 1
  // when the size is 0.
  ASSERT_FALSE(result.err.empty());
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line";
}

// In order: a missing or blank definitions file, standard input ending where a name should be
// (record 3 after AGE1, record 4 after definitions.txt), an unclosed card, an unknown card
// variable, a bad field, short definitions and results files; output written before the failure,
// the four empty lines or the card echo, must stay.
INSTANTIATE_TEST_SUITE_P(
    Paths, TabvarDriverFatal,
    testing::Values(
        FatalCase{"MissingDefinitionsFile", "&CARD NLIST=1 /\nnowhere.txt\n", kFourEmptyLines,
                  "tabvar: cannot open file: file \"nowhere.txt\""},
        FatalCase{"BlankDefinitionsFileName", "&CARD /\n   \n", "", "tabvar: cannot open file"},
        FatalCase{"NoDefinitionsFileName", "&CARD NEQ=1 /\nAGE1\n", "",
                  "tabvar: end of file: standard input, record 3"},
        FatalCase{"CardNeverEnds", "&CARD NEQ=1\n", "", "tabvar: "},
        FatalCase{"UnknownCardVariable", "&CARD NSTATS=1 /\n", "",
                  "tabvar: namelist error: standard input, record 1"},
        FatalCase{"LettersInTheCategoryType", "&CARD NBLOC=1 /\ndefinitions_bad_field.txt\n", "",
                  "tabvar: conversion error: file \"definitions_bad_field.txt\", record 2"},
        // Two matrices and the record after them are there; the fourth is not.
        FatalCase{"DefinitionsEndBeforeTheLastMatrix", "&CARD NBLOC=2 NMATR=4 /\ndefinitions.txt\n",
                  "", "tabvar: end of file: file \"definitions.txt\", record 12"},
        FatalCase{"MissingResultsFile",
                  "&CARD NEQ=1 NBLOC=2 NMATR=2 /\nAGE1\ndefinitions.txt\nnowhere.txt\n",
                  card_echo(2, 2, 1, 0, 0, 0, " 9*0"),
                  "tabvar: cannot open file: file \"nowhere.txt\""},
        FatalCase{"NoResultsFileName", "&CARD NEQ=1 NBLOC=2 NMATR=2 /\nAGE1\ndefinitions.txt\n",
                  card_echo(2, 2, 1, 0, 0, 0, " 9*0"),
                  "tabvar: end of file: standard input, record 4"},
        // Its only BETA record stops after the first line: end of file
        // comes before the undefined name could stop the run.
        FatalCase{"ResultsFileEndsInsideABetaRecord",
                  "&CARD NEQ=1 NBLOC=2 NMATR=2 /\nAGE1\ndefinitions.txt\nresults_truncated.txt\n",
                  card_echo(2, 2, 1, 0, 0, 0, " 9*0"),
                  "tabvar: end of file: file \"results_truncated.txt\", record 4"}),
    [](const testing::TestParamInfo<FatalCase>& info) { return info.param.label; });

// ---------------------------------------------------------------------------
// Values of the control card beyond the tables are refused as soon as the
// card is read: nothing else is read or written.

struct LimitCase {
  const char* label;
  // The whole of standard input; the diagnostic below is the exact text of standard error.
  std::string card;
  std::string diagnostic;
};

class TabvarDriverCardLimit : public testing::TestWithParam<LimitCase> {};

// An empty file system: any file the run tried to open would be missing, so an exact diagnostic
// and empty output show the refusal came first.
TEST_P(TabvarDriverCardLimit, RefusedRightAfterTheCard) {
  record_io::MemoryFileSystem no_files;
  const auto result = run(GetParam().card, no_files);
  EXPECT_EQ(result.status, record_io::kExitFatal);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, GetParam().diagnostic);
}

// NVS must be 0 or 1, NEQ 0 to 10, NDT at most 5 and NMATR at most 10; negative NDT and NMATR
// pass, as the list-only test shows. In the last case the junk record before &CARD is passed over,
// NEQ=10 is within range and NDT=7 on record 3 is refused.
INSTANTIATE_TEST_SUITE_P(
    Values, TabvarDriverCardLimit,
    testing::Values(
        LimitCase{
            "NvsTwo", "&CARD NVS=2 /\n",
            "tabvar: limit exceeded: standard input, record 1: NVS is 2; it must be 0 or 1\n"},
        LimitCase{"NvsNegative", "&CARD NVS=-1 /\n",
                  "tabvar: limit exceeded: standard input, record 1: NVS is -1; it must be 0 or "
                  "1\n"},
        LimitCase{"NeqEleven", "&CARD NEQ=11 /\n",
                  "tabvar: limit exceeded: standard input, record 1: NEQ is 11; it must be from 0 "
                  "to 10\n"},
        LimitCase{"NeqNegative", "&CARD NEQ=-1 /\n",
                  "tabvar: limit exceeded: standard input, record 1: NEQ is -1; it must be from 0 "
                  "to 10\n"},
        LimitCase{"NdtSix", "&CARD NDT=6 /\n",
                  "tabvar: limit exceeded: standard input, record 1: NDT is 6; it must be at most "
                  "5\n"},
        LimitCase{"NmatrEleven", "&CARD NMATR=11 /\n",
                  "tabvar: limit exceeded: standard input, record 1: NMATR is 11; it must be at "
                  "most 10\n"},
        // The record of the diagnostic is the line that sets the value.
        LimitCase{"CardOverThreeRecords", "junk\n&CARD\n NEQ=10, NDT=7\n/\nAGE1\n",
                  "tabvar: limit exceeded: standard input, record 3: NDT is 7; it must be at most "
                  "5\n"}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.label; });

TEST(TabvarDriverCardLimit, LargestValuesAreAccepted) {
  // Each upper bound at once: NEQ=10 and NDT=5 need 15 name lines, all AGE1, before
  // definitions.txt; NLIST=1 ends the run after the echo.
  auto files = fixture_files({"definitions.txt"});
  std::string input = "&CARD NLIST=1 NEQ=10 NDT=5 NMATR=2 NBLOC=2 NVS=1 /\n";
  for (int i = 0; i < 15; ++i) input += "AGE1\n";
  input += "definitions.txt\n";
  const auto result = run(input, files);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            kFourEmptyLines + english_definitions_echo() + card_echo(2, 2, 10, 5, 1, 1, " 9*0"));
}

// ---------------------------------------------------------------------------
// Tables beyond their size in the files.

std::string many_categories(int count) {
  // A block named BIG with `count` category records, each " 0C" and the number padded to three
  // digits (7 gives C007, 350 gives C350), then a blank record and the -- separator.
  std::string file = "17BIG\n";
  for (int k = 1; k <= count; ++k) {
    const std::string number = std::to_string(k);
    file += " 0C" + std::string(3 - number.size(), '0') + number + "\n";
  }
  return file + "\n--\n";
}

// The header is record 1, so category k is record k + 1: the 351st is record 352, the one the
// diagnostic names.
TEST(TabvarDriverDefinitionsLimit, The351stCategoryIsRefusedBeforeItIsEchoed) {
  record_io::MemoryFileSystem files;
  files.add("big.txt", many_categories(351));
  const auto result = run("&CARD NLIST=1 NBLOC=1 /\nbig.txt\n", files);
  EXPECT_EQ(result.status, record_io::kExitFatal);
  EXPECT_EQ(result.err,
            "tabvar: limit exceeded: file \"big.txt\", record 352: more than 350 category "
            "records (the definitions file, named on line 2 of standard input)\n");
  // The echo of C350 ends the output: the limit is checked before the 351st is written.
  const std::string last_echo = "\r\n" + sp(14) + "0" + sp(5) + sp(35) + sp(5) + "C350    \r\n";
  ASSERT_GE(result.out.size(), last_echo.size());
  EXPECT_EQ(result.out.substr(result.out.size() - last_echo.size()), last_echo);
  EXPECT_EQ(result.out.find("C351"), std::string::npos);
}

// 350 is the largest count that loads.
TEST(TabvarDriverDefinitionsLimit, ThreeHundredFiftyCategoriesLoad) {
  record_io::MemoryFileSystem files;
  files.add("big.txt", many_categories(350));
  const auto result = run("&CARD NLIST=1 NBLOC=1 /\nbig.txt\n", files);
  EXPECT_EQ(result.status, 0) << result.err;
}

std::string results_with_counts(const std::string& counts) {
  // A fixed first record, then the given counts as record 2, where the limits are checked.
  return "LOGY      MANY-MATR   5\n" + counts + "\n";
}

TEST(TabvarDriverResultsLimit, MoreThanTenMatrixNamesOrGroupsAreRefusedAfterRecordTwo) {
  record_io::MemoryFileSystem files;
  files.add("definitions.txt", tabvar_test::fixture("definitions.txt"));
  //                                       NOBS      nx   nr   nz        yf   ng
  files.add("eleven_matrices.txt", results_with_counts("  100    0   -1   11    0    0    0    0"));
  files.add("eleven_groups.txt", results_with_counts("  100    0   -1    0    0    0    0   11"));
  const std::string card = "&CARD NEQ=1 NBLOC=2 NMATR=2 /\nAGE1\ndefinitions.txt\n";

  // The same file system serves both runs, each naming a different results file.
  auto result = run(card + "eleven_matrices.txt\n", files);
  EXPECT_EQ(result.status, record_io::kExitFatal);
  // Eleven in the nz column is refused as matrix names; eleven in the ng column, in the second
  // run, as LAMBDA(X) groups.
  EXPECT_EQ(result.err,
            "tabvar: limit exceeded: file \"eleven_matrices.txt\", record 2: 11 matrix names "
            "listed; at most 10 are allowed (the results file of variant 1, named on line 4 of "
            "standard input)\n");

  result = run(card + "eleven_groups.txt\n", files);
  EXPECT_EQ(result.status, record_io::kExitFatal);
  EXPECT_EQ(result.err,
            "tabvar: limit exceeded: file \"eleven_groups.txt\", record 2: 11 LAMBDA(X) groups; "
            "at most 10 are allowed (the results file of variant 1, named on line 4 of standard "
            "input)\n");
}

}  // namespace
