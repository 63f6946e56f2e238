// Warnings about suspect input: each case damages one clean input, and
// checks the warning lines on standard error and that standard output and
// the exit status are those of the same run with --no-warnings.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "record_io/program.h"
#include "tabvar/run.h"
#include "tests/tabvar/damaged_inputs.h"

namespace {

using tabvar_test::fixture;
using tabvar_test::Inputs;
using tabvar_test::kTabText;
using tabvar_test::kUtf8Hint;
using tabvar_test::lines_of;
using tabvar_test::run;
using tabvar_test::RunResult;
using tabvar_test::without_last_line;

// Every line, the last one included, gets a '\n', so a file rebuilt from its lines ends with a
// newline.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

// The same run with warnings off, for comparing output, status and any diagnostic.
RunResult run_silent(const Inputs& inputs) {
  return run(inputs, tabvar_test::no_warnings());
}

const std::string kMarkText =
    "the input starts with a UTF-8 byte-order mark, which shifts the first record by three "
    "columns; save it as ISO 8859-1 (Latin-1) without the mark";

TEST(TabvarWarnings, CleanInputsWarnNothing) {
  const RunResult result = run(Inputs{});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
}

// One damaged input, named for the trace, and the start of the standard error it must produce.
struct WarningCase {
  const char* label;
  Inputs inputs;
  std::string expected_start;  // the warnings, in the order found
};

// Starts from the clean default inputs and changes only the definitions file, line by line.
Inputs with_definitions(std::vector<std::string> (*change)(std::vector<std::string>)) {
  Inputs inputs;
  inputs.definitions = joined(change(lines_of(inputs.definitions)));
  return inputs;
}

Inputs with_results(std::vector<std::string> (*change)(std::vector<std::string>)) {
  Inputs inputs;
  inputs.results = joined(change(lines_of(inputs.results)));
  return inputs;
}

std::vector<WarningCase> warning_cases() {
  std::vector<WarningCase> cases;
  {
    Inputs inputs;
    // Prepends the UTF-8 byte-order mark, so the warning points at record 1, column 1.
    inputs.standard_input = "\xEF\xBB\xBF" + inputs.standard_input;
    cases.push_back({"MarkOnStandardInput", inputs,
                     "tabvar: warning: standard input, record 1, column 1: " + kMarkText + "\n"});
  }
  {
    Inputs inputs;
    inputs.definitions = "\xEF\xBB\xBF" + inputs.definitions;
    cases.push_back({"MarkOnTheDefinitionsFile", inputs,
                     "tabvar: warning: definitions.txt, record 1, column 1: " + kMarkText + "\n"});
  }
  // The Latin-1 e acute of record 1 ("m\xE9nage", column 27) written in UTF-8.
  cases.push_back(
      {"Utf8InTheFrenchDescription", with_definitions([](std::vector<std::string> lines) {
         // Replaces the one Latin-1 byte with its two-byte UTF-8 form. The warning reports the
         // column where the character starts.
         lines[0].replace(lines[0].find('\xE9'), 1, "\xC3\xA9");
         return lines;
       }),
       "tabvar: warning: definitions.txt, record 1, column 27: the French description (columns "
       "11-45) holds \"\\xC3\\xA9\" (U+00E9) in UTF-8, which reads as 2 Latin-1 characters here" +
           kUtf8Hint + "\n"});
  // After the last field of the means record, column 41.
  cases.push_back({"TabInAResultsRecord", with_results([](std::vector<std::string> lines) {
                     // lines[15] is record 16, the means record. Its two 20-wide fields fill
                     // columns 1-40, so the tab is in column 41.
                     lines[15] += '\t';
                     return lines;
                   }),
                   "tabvar: warning: results.txt, record 16, column 41: " + kTabText + "\n"});
  // A blank line after the first block's end: the second block's header
  // is that blank line, and its categories run to the next blank record.
  cases.push_back({"BlankBlockHeader", with_definitions([](std::vector<std::string> lines) {
                     // Inserting at index 4 makes the blank line record 5, where block 2's header
                     // is read.
                     lines.insert(lines.begin() + 4, "");
                     return lines;
                   }),
                   "tabvar: warning: definitions.txt, record 5, column 3: block 2 has no name: "
                   "its header is blank in columns 3-10, as a block end is; a blank line or a "
                   "missing record before it shifts the blocks, or NBLOC is larger than the "
                   "file's blocks; check them\n"});
  {
    Inputs inputs;
    // The whole fixture, without the trimming of the default inputs: record 11 follows the last
    // matrix record 10.
    inputs.definitions = fixture("definitions.txt");
    cases.push_back({"RecordsLeftInTheDefinitionsFile", inputs,
                     "tabvar: warning: definitions.txt, record 11: 1 record is left unread after "
                     "the last matrix record (record 10): NBLOC=2 and NMATR=2 on the card "
                     "describe fewer blocks or matrices than the file holds; check them\n"});
  }
  {
    Inputs inputs;
    // The appended records come after the means record 16 and are reported from record 17.
    inputs.results = fixture("results_base.txt") + "\n   \nand another\n";
    cases.push_back({"RecordsLeftInAResultsFile", inputs,
                     "tabvar: warning: results.txt, record 17: 2 records are left unread after "
                     "the means record (record 16): the counts of record 2 (NX=1, NR=1, NZ=1, "
                     "LAMBDA(Y) flag 1, NG=1) describe fewer records than the file holds; check "
                     "them\n"});
  }
  {
    Inputs inputs;
    inputs.standard_input += "results.txt\n";
    cases.push_back({"LinesLeftOnStandardInput", inputs,
                     "tabvar: warning: standard input, record 6: 1 line is left unread after "
                     "line 5: NEQ=1 on the card names 1 results file; check NEQ and NDT\n"});
  }
  {
    Inputs inputs;
    inputs.standard_input =
        "&CARD NEQ=1 NDT=1 NBLOC=2 NMATR=2 /\nAGEX\nLOGINC\ndefinitions.txt\nresults.txt\n";
    cases.push_back({"ReferenceVariableNotAmongTheBetaNames", inputs,
                     "tabvar: warning: standard input, record 2: the reference variable X_ref "
                     "\"AGEX\" of variant 1 is not among the BETA names of results.txt: its "
                     "marginal rates of substitution will be undefined; check the name\n"});
  }
  cases.push_back({"BlankVariantName", with_results([](std::vector<std::string> lines) {
                     // Blanks the variant's name in columns 11-19 (offset 10, length 9) of the
                     // header record.
                     lines[0].replace(10, 9, std::string(9, ' '));
                     return lines;
                   }),
                   "tabvar: warning: results.txt, record 1, column 11: the variant's name "
                   "(columns 11-19) is blank: its column of the report has no heading; check "
                   "the header record\n"});
  return cases;
}

TEST(TabvarWarnings, EachWarningLeavesOutputAndStatusAlone) {
  for (const WarningCase& c : warning_cases()) {
    SCOPED_TRACE(c.label);
    const RunResult warned = run(c.inputs);
    const RunResult silent = run_silent(c.inputs);
    // rfind with position 0 returns 0 only when the error text starts with the expected warnings.
    EXPECT_EQ(warned.err.rfind(c.expected_start, 0), 0u) << warned.err;
    EXPECT_EQ(warned.status, silent.status);
    EXPECT_EQ(warned.out, silent.out);
    // What --no-warnings leaves is the run's own diagnostic, if any, which
    // the warnings come before.
    EXPECT_EQ(warned.err.substr(warned.err.size() - silent.err.size()), silent.err);
  }
}

TEST(TabvarWarnings, StrictEndsAWarnedRunWithStatusOneAfterItsOutput) {
  Inputs inputs;
  inputs.definitions = fixture("definitions.txt");  // one record left unread
  tabvar::RunOptions strict;
  strict.strict = true;
  const RunResult result = run(inputs, strict);
  // Strict mode changes only the status. The report is still written, identical to the non-strict
  // run.
  EXPECT_EQ(result.status, record_io::kExitFatal);
  EXPECT_EQ(result.out, run(inputs).out);
  EXPECT_NE(result.out.find("III"), std::string::npos);
  // The one warning is the only line on standard error; strict mode adds no line of its own.
  EXPECT_EQ(lines_of(result.err).size(), 1u) << result.err;
  // A clean run stays 0.
  EXPECT_EQ(run(Inputs{}, strict).status, 0);
}

TEST(TabvarWarnings, StrictWithAnOutputFileWritesNothing) {
  record_io::MemoryFileSystem files;
  files.add("definitions.txt", fixture("definitions.txt"));  // one record left unread
  // Only the definitions file is left untrimmed, so the run gives one warning.
  files.add("results.txt", without_last_line(fixture("results_base.txt")));
  const std::string path = testing::TempDir() + "tabvar_strict_output.txt";
  // Removes any file left by an earlier run, so the existence check below reflects this run only.
  std::remove(path.c_str());
  const char* arguments[] = {"tabvar", "--strict", "--output", path.c_str()};
  record_io::StringSink out;
  record_io::StringSink err;
  const int status = tabvar::tabvar_main(
      4, arguments, std::make_unique<record_io::MemorySource>(Inputs{}.standard_input), out, err,
      files);
  EXPECT_EQ(status, record_io::kExitFatal);
  EXPECT_EQ(out.bytes(), "");
  EXPECT_EQ(lines_of(err.bytes()).size(), 1u) << err.bytes();
  // With --output, a strict run that warned writes no file and nothing to standard output.
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The blank line inside the first block makes LOGINC a matrix name; the
// stop says where the definitions file has it and which count to check.
TEST(TabvarWarnings, ErrorStopNamesTheCountToCheck) {
  const Inputs inputs = with_definitions([](std::vector<std::string> lines) {
    // A blank record 3 ends the first block early. The records after it shift, so LOGINC at record
    // 7 is read as a matrix name rather than a category.
    lines.insert(lines.begin() + 2, "");
    return lines;
  });
  const RunResult result = run(inputs);
  // An error stop exits with status 2, unlike the fatal status of the other failures.
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "tabvar: warning: definitions.txt, record 9: 3 records are left unread after the last "
            "matrix record (record 8): NBLOC=2 and NMATR=2 on the card describe fewer blocks or "
            "matrices than the file holds; check them\n"
            "tabvar: error stop: file \"results.txt\", record 5: LOGINC   : This variable used in "
            "Variant no.  11 does not appear in the file containing the list of definitions and "
            "categories of the independent variables X; the definitions file holds this name at "
            "record 7, which the loading did not read as a category: check NBLOC=2 on the card\n");
}

TEST(TabvarWarnings, FatalErrorsInNamedFilesSayWhatNamedThem) {
  Inputs missing;
  // The fifth line names a results file that the file system does not hold.
  missing.standard_input =
      "&CARD NEQ=1 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\nLOGINC\ndefinitions.txt\nnowhere.txt\n";
  EXPECT_EQ(run(missing).err,
            "tabvar: cannot open file: file \"nowhere.txt\": No such file or directory (the "
            "results file of variant 1, named on line 5 of standard input)\n");

  Inputs short_definitions;
  // NMATR=4 asks for more matrix records than the file has, so reading stops at record 11. The
  // message ends by naming the counts to check.
  short_definitions.standard_input = "&CARD NLIST=1 NBLOC=2 NMATR=4 /\ndefinitions.txt\n";
  const RunResult ended = run(short_definitions);
  EXPECT_EQ(ended.status, record_io::kExitFatal);
  EXPECT_EQ(ended.err.rfind("tabvar: end of file: file \"definitions.txt\", record 11", 0), 0u)
      << ended.err;
  const std::string tail =
      "(the definitions file, named on line 2 of standard input); check NBLOC=2 and NMATR=4 on "
      "the card\n";
  ASSERT_GE(ended.err.size(), tail.size());
  EXPECT_EQ(ended.err.substr(ended.err.size() - tail.size()), tail);

  Inputs few_names;
  few_names.standard_input = "&CARD NEQ=2 NDT=1 /\nAGE1\n";
  EXPECT_EQ(run(few_names).err,
            "tabvar: end of file: standard input, record 3: the card's NEQ=2 and NDT=1 ask for "
            "more names than standard input holds; check them\n");
}

TEST(TabvarCheck, ReportsEveryProblemOfEveryFileAndNoReport) {
  record_io::MemoryFileSystem files;
  files.add("definitions.txt", fixture("definitions.txt"));
  files.add("results_undefined_variable.txt", fixture("results_undefined_variable.txt"));
  files.add("results_base.txt", fixture("results_base.txt"));
  // Three variants with AGE1 as reference, LOGINC as the heteroskedasticity name, the definitions
  // file and three results files. The first of them is missing and the second names an undefined
  // variable.
  const std::string input =
      "&CARD NEQ=3 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\nAGE1\nAGE1\nLOGINC\ndefinitions.txt\n"
      "nowhere.txt\nresults_undefined_variable.txt\nresults_base.txt\n";
  tabvar::RunOptions check;
  check.check_only = true;
  record_io::StringSink out;
  record_io::StringSink err;
  // In check-only mode the run goes on past each error and reports every file's problems. It
  // writes no report and ends with a count of errors and warnings.
  const int status =
      tabvar::run_tabvar(std::make_unique<record_io::MemorySource>(input), out, err, files, check);
  EXPECT_EQ(status, record_io::kExitFatal);
  EXPECT_EQ(out.bytes(), "");
  EXPECT_EQ(err.bytes(),
            "tabvar: warning: definitions.txt, record 11: 1 record is left unread after the last "
            "matrix record (record 10): NBLOC=2 and NMATR=2 on the card describe fewer blocks or "
            "matrices than the file holds; check them\n"
            "tabvar: cannot open file: file \"nowhere.txt\": No such file or directory (the "
            "results file of variant 1, named on line 7 of standard input)\n"
            "tabvar: error stop: file \"results_undefined_variable.txt\", record 5: NOSUCH   : "
            "This variable "
            "used in Variant no.  22 does not appear in the file containing the list of "
            "definitions and categories of the independent variables X\n"
            "tabvar: warning: results_base.txt, record 17: 1 record is left unread after the "
            "means record (record 16): the counts of record 2 (NX=1, NR=1, NZ=1, LAMBDA(Y) flag "
            "1, NG=1) describe fewer records than the file holds; check them\n"
            "tabvar: 2 errors, 2 warnings\n");
}

TEST(TabvarCheck, CleanInputsPassAndStrictFailsOnAWarning) {
  tabvar::RunOptions check;
  check.check_only = true;
  const RunResult clean = run(Inputs{}, check);
  EXPECT_EQ(clean.status, 0);
  EXPECT_EQ(clean.out, "");
  EXPECT_EQ(clean.err, "tabvar: 0 errors, 0 warnings\n");

  Inputs warned;
  warned.definitions = fixture("definitions.txt");
  // A warning alone leaves a check run at status 0. Setting strict makes the same run fail.
  EXPECT_EQ(run(warned, check).status, 0);
  check.strict = true;
  EXPECT_EQ(run(warned, check).status, record_io::kExitFatal);
}

}  // namespace
