// Diagnostics that point at the line to fix: each case damages one clean
// input and checks the whole of standard error, worked out from the
// inputs; a warning also leaves standard output and the status as the
// same run with --no-warnings has them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_io/program.h"
#include "tabvar/input/card_text.h"
#include "tabvar/input/implied_decimals.h"
#include "tabvar/run.h"
#include "tests/tabvar/damaged_inputs.h"

namespace {

using tabvar_test::fixture;
using tabvar_test::Inputs;
using tabvar_test::kTabText;
using tabvar_test::kUtf8Hint;
using tabvar_test::line_of;
using tabvar_test::no_warnings;
using tabvar_test::run;
using tabvar_test::RunResult;
using tabvar_test::with_line;
using tabvar_test::without_last_line;

tabvar::RunOptions check_only() {
  tabvar::RunOptions options;
  options.check_only = true;
  return options;
}

Inputs with_card(const std::string& standard_input) {
  Inputs inputs;
  inputs.standard_input = standard_input;
  return inputs;
}

Inputs with_results_line(int number, const std::string& line) {
  Inputs inputs;
  inputs.results = with_line(inputs.results, number, line);
  return inputs;
}

Inputs with_definitions_line(int number, const std::string& line) {
  Inputs inputs;
  inputs.definitions = with_line(inputs.definitions, number, line);
  return inputs;
}

TEST(TabvarDiagnostics, CleanInputsSayNothing) {
  const RunResult clean = run(Inputs{});
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.err, "");
}

// Input that reads, but not as it was meant: one warning each, and the
// run otherwise as with --no-warnings.
TEST(TabvarDiagnostics, SilentWrongReadsNowWarn) {
  const std::string results = Inputs{}.results;
  const std::string definitions = Inputs{}.definitions;
  const struct Case {
    const char* label;
    Inputs inputs;
    std::string err;
  } cases[] = {
      // "30 and over": the o of "over" (column 46 + 7) written in UTF-8,
      // in the English column that a French run does not read.
      {"Utf8InTheEnglishDescriptionOfAFrenchRun",
       with_definitions_line(3, line_of(definitions, 3).substr(0, 45) + "30 and \xC3\xB6ver"),
       "tabvar: warning: definitions.txt, record 3, column 53: the English description (columns "
       "46-80) holds \"\\xC3\\xB6\" (U+00F6) in UTF-8, which reads as 2 Latin-1 characters here" +
           kUtf8Hint + "\n"},
      // The e acute of "m\xE9nage" (column 27) in UTF-8, in the French
      // column of an English run: every English column after it moves.
      {"Utf8InTheFrenchDescriptionOfAnEnglishRun",
       [&] {
         Inputs inputs = with_card(
             "&CARD NEQ=1 NDT=1 NBLOC=2 NMATR=2 NVS=1 /\nAGE1\nLOGINC\ndefinitions.txt\n"
             "results.txt\n");
         std::string line = line_of(definitions, 1);
         line.replace(line.find('\xE9'), 1, "\xC3\xA9");
         inputs.definitions = with_line(definitions, 1, line);
         return inputs;
       }(),
       "tabvar: warning: definitions.txt, record 1, column 27: the French description (columns "
       "11-45) holds \"\\xC3\\xA9\" (U+00E9) in UTF-8, which reads as 2 Latin-1 characters here" +
           kUtf8Hint + "\n"},
      // A matrix record: "Contiguity" from column 46, its i (46 + 7).
      {"Utf8InAMatrixDescription",
       with_definitions_line(9, line_of(definitions, 9).substr(0, 45) + "Contigu\xC3\xAFty"),
       "tabvar: warning: definitions.txt, record 9, column 53: the matrix's English description "
       "(columns 46-80) holds \"\\xC3\\xAF\" (U+00EF) in UTF-8, which reads as 2 Latin-1 "
       "characters here" +
           kUtf8Hint + "\n"},
      {"OneResultsFileForTwoVariants",
       with_card("&CARD NEQ=2 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\nAGE1\nLOGINC\ndefinitions.txt\n"
                 "results.txt\nresults.txt\n"),
       "tabvar: warning: standard input, record 7: the results file \"results.txt\" of variant 2 "
       "is also that of variant 1 (line 6): the two columns will be the same; check the file "
       "names\n"},
      // The t-statistic of BETA, F12.4 in columns 48-59: 25 reads 0.0025.
      {"TStatisticWithoutADecimalPoint",
       with_results_line(
           3, line_of(results, 3).substr(0, 47) + "          25" + line_of(results, 3).substr(59)),
       "tabvar: warning: results.txt, record 3, column 48: the t-statistic of BETA (columns "
       "48-59) is written \"25\" without a decimal point, so F12.4 reads it as 0.0025; write "
       "\"25.\" if that number is meant\n"},
      // AGE1 is transformed (blank code) and names group 2 of a file with
      // one group; LOGINC's group 2 is not used (" nl") and says nothing.
      {"TransformedVariableInAGroupBeyondTheFile",
       with_results_line(3,
                         line_of(results, 3).substr(0, 10) + " 2" + line_of(results, 3).substr(12)),
       "tabvar: warning: results.txt, record 3, column 11: the LAMBDA(X) group of AGE1 is 2 "
       "(columns 11-12), but record 2 announces 1 LAMBDA(X) group (columns 36-40): the report "
       "shows LAM 2 for a group that has no LAMBDA(X) record; check the group number and the "
       "count\n"},
      // The log-likelihood, F12.3 in columns 1-12: -123 reads -0.123.
      {"LogLikelihoodWithoutADecimalPoint",
       with_results_line(15, "        -123" + line_of(results, 15).substr(12)),
       "tabvar: warning: results.txt, record 15, column 1: the log-likelihood (columns 1-12) is "
       "written \"-123\" without a decimal point, so F12.3 reads it as -0.123; write \"-123.\" if "
       "that number is meant\n"},
      // The mean of E(Y), D20.12 in columns 21-40, with an exponent.
      {"MeanWithoutADecimalPoint",
       with_results_line(16, line_of(results, 16).substr(0, 20) + "            1234D+02"),
       "tabvar: warning: results.txt, record 16, column 21: the mean of E(Y) (columns 21-40) is "
       "written \"1234D+02\" without a decimal point, so D20.12 reads it as 0.000000001234D+02; "
       "write \"1234.D+02\" if that number is meant\n"},
      // A blank at column 100 ends the name; what follows is not read.
      {"TextAfterColumnHundredOfAFileName",
       with_card("&CARD NEQ=1 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\nLOGINC\n" +
                 std::string("definitions.txt") + std::string(85, ' ') + "old copy\nresults.txt\n"),
       "tabvar: warning: standard input, record 4, column 101: columns 101-108 are not read: a "
       "file name has at most 100 characters, and the name read is \"definitions.txt\"\n"},
      // A list-only card that still gives its NEQ results file names, and
      // one line more.
      {"LineAfterTheResultsNamesOfAListOnlyCard",
       with_card("&CARD NLIST=1 NEQ=1 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\nLOGINC\ndefinitions.txt\n"
                 "results.txt\nresults2.txt\n"),
       "tabvar: warning: standard input, record 6: 1 line is left unread after line 5: NLIST=1 on "
       "the card makes a run that reads no results file name, and NEQ=1 allows for the names of 1 "
       "results file; check NEQ and NDT\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const RunResult warned = run(c.inputs);
    const RunResult silent = run(c.inputs, no_warnings());
    EXPECT_EQ(warned.err, c.err);
    EXPECT_EQ(warned.status, silent.status);
    EXPECT_EQ(warned.out, silent.out);
    EXPECT_EQ(silent.err, "");
  }
}

TEST(TabvarDiagnostics, AListOnlyCardWithItsResultsFileNamesWarnsNothing) {
  const RunResult listed =
      run(with_card("&CARD NLIST=1 NEQ=1 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\nLOGINC\ndefinitions.txt\n"
                    "results.txt\n"));
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.err, "");
  EXPECT_NE(listed.out.find("&CARD"), std::string::npos);
}

// Failures that end the run, each reported where the input must change.
TEST(TabvarDiagnostics, ErrorsPointAtTheLineToFix) {
  const std::string results = Inputs{}.results;
  const std::string stop_message =
      " : This variable used in Variant no.  11 does not appear in the file containing the list "
      "of definitions and categories of the independent variables X\n";
  const struct Case {
    const char* label;
    Inputs inputs;
    int status;
    std::string err;
  } cases[] = {
      {"DefinitionsFileNameTooLong",
       with_card("&CARD NEQ=1 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\nLOGINC\n" + std::string(120, 'd') +
                 "\nresults.txt\n"),
       1,
       "tabvar: limit exceeded: standard input, record 4: the name of the definitions file is 120 "
       "characters long; a file name has at most 100\n"},
      {"ResultsFileNameTooLong",
       with_card("&CARD NEQ=1 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\nLOGINC\ndefinitions.txt\n" +
                 std::string(96, 'r') + "s.txt\n"),
       1,
       "tabvar: limit exceeded: standard input, record 5: the name of the results file of "
       "variant 1 is 101 characters long; a file name has at most 100\n"},
      {"ResultsFileNameMissing",
       with_card("&CARD NEQ=1 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\nLOGINC\ndefinitions.txt\n"), 1,
       "tabvar: end of file: standard input, record 5: a record is required (the name of the "
       "results file of variant 1); check NEQ=1 and NDT=1 on the card\n"},
      {"MissingDefinitionsFile",
       with_card("&CARD NEQ=1 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\nLOGINC\nnowhere.txt\nresults.txt\n"),
       1,
       "tabvar: cannot open file: file \"nowhere.txt\": No such file or directory (the "
       "definitions file, named on line 4 of standard input)\n"},
      // NDT=0 leaves the name line LOGINC to be read as the file name.
      {"NameLineReadAsTheDefinitionsFile",
       with_card("&CARD NEQ=1 NDT=0 NBLOC=2 NMATR=2 /\nAGE1\nLOGINC\ndefinitions.txt\n"
                 "results.txt\n"),
       1,
       "tabvar: cannot open file: file \"LOGINC\": No such file or directory (the definitions "
       "file, named on line 3 of standard input); line 3 of standard input looks like a name "
       "line, not a file name: NEQ=1 and NDT=0 on the card decide how many name lines are read "
       "before the file names; check them, and look for a blank line among the name lines\n"},
      // A blank line among the name lines pushes LOGINC down to line 4.
      {"BlankLineAmongTheNameLines",
       with_card("&CARD NEQ=1 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\n\nLOGINC\ndefinitions.txt\n"
                 "results.txt\n"),
       1,
       "tabvar: cannot open file: file \"LOGINC\": No such file or directory (the definitions "
       "file, named on line 4 of standard input); line 4 of standard input looks like a name "
       "line, not a file name: NEQ=1 and NDT=1 on the card decide how many name lines are read "
       "before the file names; check them, and look for a blank line among the name lines\n"},
      // A tab after LOGINC (column 7) in the first line of a BETA record
      // makes a name no category has: both at record 5, not 6.
      {"TabInTheNameOfABetaRecord",
       with_results_line(5, "LOGINC\t" + line_of(results, 5).substr(7)), 2,
       "tabvar: warning: results.txt, record 5, column 7: " + kTabText +
           "\ntabvar: error stop: file \"results.txt\", record 5: LOGINC\\x09 " + stop_message},
      // A tab for the first two blanks of a BETA's second line: the
      // derivative's field is read one column to the left.
      {"TabInTheSecondLineOfABetaRecord",
       with_results_line(4, "\t" + line_of(results, 4).substr(2)), 1,
       "tabvar: warning: results.txt, record 4, column 1: " + kTabText +
           "\ntabvar: conversion error: file \"results.txt\", record 4: D20.12 cannot read the "
           "field (the results file of variant 1, named on line 5 of standard input): "
           "\"\\x090.100000000000D+01 \"\n"},
      {"HeteroskedasticityNameMisspeltOnStandardInput",
       with_card("&CARD NEQ=1 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\nLOGINK\ndefinitions.txt\n"
                 "results.txt\n"),
       2,
       "tabvar: error stop: standard input, record 3: \"LOGINK\", the heteroskedasticity "
       "variable named on this line, is not the \"LOGINC\" of the DELTA record at results.txt, "
       "record 10 (variant 1); check the spelling\n"},
      {"HeteroskedasticityNameNotGiven",
       with_card("&CARD NEQ=1 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\nAGE2\ndefinitions.txt\n"
                 "results.txt\n"),
       2,
       "tabvar: error stop: file \"results.txt\", record 10: the DELTA record names the "
       "heteroskedasticity variable \"LOGINC\", which is none of the 1 that standard input names "
       "on line 3 (\"AGE2\"); check the names\n"},
      {"NoHeteroskedasticityNameAtAll",
       with_card("&CARD NEQ=1 NBLOC=2 NMATR=2 /\nAGE1\ndefinitions.txt\nresults.txt\n"), 2,
       "tabvar: error stop: file \"results.txt\", record 10: the DELTA record names the "
       "heteroskedasticity variable \"LOGINC\", but NDT=0 on the card names no "
       "heteroskedasticity variable; check NDT and the names\n"},
      // A tab in the DELTA's name puts the fault in the results file, even
      // though the name is one edit from LOGINC.
      {"TabInTheNameOfADeltaRecord",
       with_results_line(10, "LOGINC\t" + line_of(results, 10).substr(7)), 2,
       "tabvar: warning: results.txt, record 10, column 7: " + kTabText +
           "\ntabvar: error stop: file \"results.txt\", record 10: the DELTA record names the "
           "heteroskedasticity variable \"LOGINC\\x09\", which is none of the 1 that standard "
           "input names on line 3 (\"LOGINC\"); check the names\n"},
      // NG=2: the general statistics record is read as LAMBDA(X) group 2,
      // "(10X,I2,D20.12,I3,2F12.4)", and its columns 33-35 hold ".49".
      {"LambdaGroupCountTooLarge", with_results_line(2, "  100    0    1    1    1    0    1    2"),
       1,
       "tabvar: conversion error: file \"results.txt\", record 15: I3 cannot read the field (the "
       "results file of variant 1, named on line 5 of standard input); this record was read as "
       "LAMBDA(X) group 2 of 2 by the counts of record 2 (NX=1, NR=1, NZ=1, LAMBDA(Y) flag 1, "
       "NG=2): check them: \".49\"\n"},
      // Without its means record the file ends one record early.
      {"FileEndsBeforeTheMeans",
       [] {
         Inputs inputs;
         inputs.results = without_last_line(inputs.results);
         return inputs;
       }(),
       1,
       "tabvar: end of file: file \"results.txt\", record 16: a record is required (the results "
       "file of variant 1, named on line 5 of standard input); the file ends where the counts of "
       "record 2 (NX=1, NR=1, NZ=1, LAMBDA(Y) flag 1, NG=1) ask for the means record: check "
       "them\n"},
      {"NvsOnTheSecondLineOfTheCard",
       with_card("&CARD NEQ=1 NDT=1\n NVS=2 NBLOC=2 NMATR=2\n /\nAGE1\nLOGINC\ndefinitions.txt\n"
                 "results.txt\n"),
       1, "tabvar: limit exceeded: standard input, record 2: NVS is 2; it must be 0 or 1\n"},
      // The last of two settings counts; a comment naming NEQ does not.
      {"NeqSetTwiceOnTheCard",
       with_card("&CARD NEQ=1 NDT=1 ! NEQ=1 is one variant\n NBLOC=2, neq=12, NMATR=2\n /\n"), 1,
       "tabvar: limit exceeded: standard input, record 2: NEQ is 12; it must be from 0 to 10\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const RunResult result = run(c.inputs);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.err, c.err);
  }
}

// The standard output of an error stop keeps its fixed message, whatever
// standard error says.
TEST(TabvarDiagnostics, AMisspeltNameKeepsTheErrorStopOnStandardOutput) {
  const RunResult stopped =
      run(with_card("&CARD NEQ=1 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\nLOGINK\ndefinitions.txt\n"
                    "results.txt\n"));
  const std::string message =
      "\r\n\r\n\r\n     LOGINC   : This variable used in Variant no.  11\r\nin the "
      "heteroskedasticity function does not appear in\r\nthe second input card\r\n";
  ASSERT_GE(stopped.out.size(), message.size());
  EXPECT_EQ(stopped.out.substr(stopped.out.size() - message.size()), message);
}

// --check writes each error as a run writes it, its input bytes shown the
// same way: the NUL in the third count of record 2 is \x00.
TEST(TabvarDiagnostics, CheckWritesTheErrorsOfARun) {
  const Inputs inputs =
      with_results_line(2, std::string("  100    0    1    1\0   1    0    1    1", 40));
  const std::string error =
      "tabvar: conversion error: file \"results.txt\", record 2: I5 cannot read the field (the "
      "results file of variant 1, named on line 5 of standard input): \"\\x00   1\"\n";
  const RunResult failed = run(inputs);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, error);
  const RunResult checked = run(inputs, check_only());
  EXPECT_EQ(checked.status, 1);
  EXPECT_EQ(checked.out, "");
  EXPECT_EQ(checked.err, error + "tabvar: 1 error, 0 warnings\n");

  const Inputs misspelt = with_card(
      "&CARD NEQ=1 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\nLOGINK\ndefinitions.txt\nresults.txt\n");
  EXPECT_EQ(run(misspelt, check_only()).err, run(misspelt).err + "tabvar: 1 error, 0 warnings\n");
}

TEST(TabvarDiagnostics, LineSettingACardVariable) {
  const std::string card =
      "NVS=7 before the group is passed over\n"  // 1
      " &CARD NEQ=2, NSTAT(3)=1\n"               // 2
      "  nvs = 1 ! NDT=4 in a comment\n"         // 3
      "  NVSX=1, XNVS=1\n"                       // 4
      "  NSTAT = 9*1, NVS=0 /\n"                 // 5
      "NVS=9 after the group\n";                 // 6
  EXPECT_EQ(tabvar::line_setting(card, 5, "NVS"), 5);
  EXPECT_EQ(tabvar::line_setting(card, 4, "NVS"), 3);
  EXPECT_EQ(tabvar::line_setting(card, 5, "NEQ"), 2);
  EXPECT_EQ(tabvar::line_setting(card, 5, "NSTAT"), 5);
  EXPECT_EQ(tabvar::line_setting(card, 5, "NDT"), 0);
  EXPECT_EQ(tabvar::line_setting(card, 1, "NVS"), 0);
  EXPECT_EQ(tabvar::line_setting("$card nvs=3 $end", 1, "NVS"), 1);
}

TEST(TabvarDiagnostics, ImpliedValueOfAFieldWithoutPoint) {
  const struct {
    const char* text;
    int decimals;
    const char* value;  // nullptr: the decimals change nothing
  } cases[] = {
      {"          18", 4, "0.0018"}, {"-123456", 4, "-12.3456"}, {"00123456", 4, "12.3456"},
      {"18E2", 4, "0.0018E2"},       {"+7", 3, "0.007"},         {"1 8", 4, "0.0018"},
      {"12345", 4, "1.2345"},        {"18.", 4, nullptr},        {"    0", 4, nullptr},
      {"-000", 2, nullptr},          {"", 4, nullptr},           {"18", 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<std::string> value = tabvar::implied_value(c.text, c.decimals);
    if (c.value == nullptr) {
      EXPECT_FALSE(value.has_value()) << *value;
    } else {
      EXPECT_EQ(value.value_or("none"), c.value);
    }
  }
}

}  // namespace
