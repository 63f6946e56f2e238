// numtab's warnings about suspect input, --strict, --no-warnings and
// --end-any-case, run in-process through run_numtab_files. Every expected
// line is worked out by hand from the source; every run with warnings is
// also compared with the same run without them: the same standard output,
// the same exit status.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "numtab/check/end_statement_line.h"
#include "numtab/options.h"
#include "numtab/run.h"
#include "numtab/warnings/source_warnings.h"
#include "record_io/streams.h"

namespace {

using namespace std::string_literals;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

struct Inputs {
  record_io::MemoryFileSystem files;
  std::string standard_input;
};

// Each call makes fresh sinks, so an Outcome holds only that run's bytes. The standard-input text
// is captured by value, and every call of the factory builds a new MemorySource from its start.
// Running twice on the same Inputs therefore reads the same input both times, which the tests
// below rely on when they compare a quiet run with a warned one.
Outcome run(const numtab::NumtabOptions& options, Inputs& inputs, bool terminal = false) {
  record_io::StringSink out;
  record_io::StringSink err;
  // This is a copy so that the lambda does not refer to inputs, which can change between runs.
  const std::string input = inputs.standard_input;
  const numtab::NumtabStreams streams{
      inputs.files, [input] { return std::make_unique<record_io::MemorySource>(input); }, out, err,
      terminal};
  // The status comes back as the function's result, while the listing and the messages go only to
  // the two sinks.
  const int status = numtab::run_numtab_files(options, streams);
  return {status, out.bytes(), err.bytes()};
}

// Each record gets a trailing newline, the last included. For example, {"a", ""} gives "a\n\n",
// which is two records, and an empty vector gives "".
std::string lines(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& record : records) text += record + "\n";
  return text;
}

std::string blanks(std::size_t count) {
  return std::string(count, ' ');
}

// The fixed parts of the messages.
const std::string kNoEnd =
    " has no end line (lower-case 'end' in columns 7-9, columns 10-11 blank): the listing gives "
    "only its header; check that the file is complete";
// This is appended after kNoEnd when the open module holds an END statement that did not count as
// an end line; record is the number of that statement's record.
std::string end_hint(int record) {
  return "; record " + std::to_string(record) +
         " holds an END statement that is not such a line: to end modules at END statements in "
         "any letter case, run with --end-any-case";
}
const std::string kTrailing =
    ": the listing gives it as a header with no counts; remove these lines from the end of the "
    "file, or ignore that module";
const std::string kBinary =
    ", which a text source does not hold: is this a binary file? Check that the file named is the "
    "source meant (further control characters in this file are not reported)";
const std::string kTab =
    ": a tab-format source? The listing reads the label field, column 6 and the statement at "
    "fixed columns and does not expand tabs, so its labels, continuation lines and end lines can "
    "be missed; --check and --xref read tab-format lines as such; for the listing, convert the "
    "source to fixed form (blanks, statements from column 7) first";

// Each mode sets exactly one option in options_for; listing sets none and so gives the default
// text listing.
enum class Mode { listing, json_listing, end_any_case, check, xref };

// jobs is 1 so that the single input goes through one worker. warnings and strict keep their
// defaults here and are set by each test.
numtab::NumtabOptions options_for(Mode mode) {
  numtab::NumtabOptions options;
  options.jobs = 1;
  options.format =
      mode == Mode::json_listing ? numtab::OutputFormat::json : numtab::OutputFormat::text;
  options.end_any_case = mode == Mode::end_any_case;
  options.check = mode == Mode::check;
  options.xref = mode == Mode::xref;
  return options;
}

// An empty expected means the input must draw no warning at all, so --strict must then keep the
// quiet run's status.
struct WarningCase {
  const char* what;
  Mode mode;
  std::string source;  // on standard input
  // After "numtab: warning: standard input, ".
  std::vector<std::string> expected;
};

const std::vector<WarningCase>& warning_cases() {
  // Worked example for "hint at the first END statement": module 2 runs from record 3 to record 9,
  // which is 7 lines. END IF at record 5 and ENDFILE at record 6 are no END statements, so the
  // hint names record 8, not the END at record 9. For the three-tab case, records 2 and 4 also
  // have a tab in columns 1-6, while record 3's tab lies after column 6: hence "2 more lines, the
  // last at record 4".
  static const std::vector<WarningCase> cases = {
      {"upper-case END only",
       Mode::listing,
       lines({"      PROGRAM P", "   10 CONTINUE", "      END"}),
       {"record 1: module 1 (3 lines, to the end of the input at record 3)" + kNoEnd +
        end_hint(3)}},
      // END IF and ENDFILE are no END statements; the hint names the first
      // END statement of the open module, in any letter case.
      {"hint at the first END statement",
       Mode::listing,
       lines({"      subroutine a", "      end", "      SUBROUTINE B", "      IF (X) THEN",
              "      END IF", "      ENDFILE 1", "      x = 1", "      End Subroutine B",
              "      END"}),
       {"record 3: module 2 (7 lines, to the end of the input at record 9)" + kNoEnd +
        end_hint(8)}},
      {"no END statement at all",
       Mode::listing,
       lines({"      subroutine a", "      end", "      subroutine b", "      x = 1"}),
       {"record 3: module 2 (2 lines, to the end of the input at record 4)" + kNoEnd}},
      {"every module ended",
       Mode::listing,
       "      PROGRAM P\r\n      end\r\n      SUBROUTINE S\n      end  X",
       {}},
      {"comment lines and no end line before them",
       Mode::listing,
       lines({"C only a comment", ""}),
       {"record 1: module 1 (2 lines, to the end of the input at record 2)" + kNoEnd}},
      {"comment and blank lines after the last end line",
       Mode::listing,
       lines({"      subroutine a", "      end", "C trailing", "", "*"}),
       {"record 3: module 2 holds only blank or comment lines (3 lines) after the last end line" +
        kTrailing}},
      {"one blank line after the last end line",
       Mode::listing,
       lines({"      end", "   "}),
       {"record 2: module 2 holds only blank or comment lines (1 line) after the last end line" +
        kTrailing}},
      {"code after the comment that opens the last module",
       Mode::listing,
       lines({"      end", "C note", "      x = 1"}),
       {"record 2: module 2 (2 lines, to the end of the input at record 3)" + kNoEnd}},
      {"NUL, then more control characters",
       Mode::listing,
       "      x = 1\n  \0ab\x01\n\x1b\n      end\n"s,
       {"record 2, column 3: control character 0x00 (NUL)" + kBinary}},
      {"DEL",
       Mode::listing,
       "      x = 1\x7f\n      end\n",
       {"record 1, column 12: control character 0x7F" + kBinary}},
      {"CR inside a line, tab after column 6, Latin-1 and C1 bytes",
       Mode::listing,
       "      x\r= 1\n      y\t= 2 \xe9\x85\n      end\r\n",
       {}},
      {"tabs in columns 1-6 on three lines",
       Mode::listing,
       "\tprogram t\n10\tx = 1\n      y = 2\t! tab after column 6\n\tgo to 10\n      end\n",
       {"record 1, column 1: tab in columns 1-6 (and in 2 more lines, the last at record 4)" +
        kTab}},
      {"a tab in column 6",
       Mode::listing,
       "     \tx = 1\n      end\n",
       {"record 1, column 6: tab in columns 1-6" + kTab}},
      {"control character before a tab on one line",
       Mode::listing,
       "\x01 \tx\n      end\n",
       {"record 1, column 1: control character 0x01" + kBinary,
        "record 1, column 3: tab in columns 1-6" + kTab}},
      {"tab before a NUL on one line",
       Mode::listing,
       "  \t\0\n      end\n"s,
       {"record 1, column 3: tab in columns 1-6" + kTab,
        "record 1, column 4: control character 0x00 (NUL)" + kBinary}},
      {"found in the order of the lines, the module last",
       Mode::listing,
       "      PROGRAM P\n\tX = 1\n  \0\n      END\n"s,
       {"record 2, column 1: tab in columns 1-6" + kTab,
        "record 3, column 3: control character 0x00 (NUL)" + kBinary,
        "record 1: module 1 (4 lines, to the end of the input at record 4)" + kNoEnd +
            end_hint(4)}},
      {"JSON listing",
       Mode::json_listing,
       lines({"      subroutine a", "      end", "      subroutine b", "      x = 1"}),
       {"record 3: module 2 (2 lines, to the end of the input at record 4)" + kNoEnd}},
      {"--end-any-case: a module without END",
       Mode::end_any_case,
       lines({"      PROGRAM P", "      END", "      SUBROUTINE S", "      X = 1"}),
       {"record 3: module 2 (2 lines, to the end of the input at record 4) has no end line or END "
        "statement: the listing gives only its header; check that the file is complete"}},
      {"--end-any-case: comment lines after the last END",
       Mode::end_any_case,
       lines({"      END", "C tail"}),
       {"record 2: module 2 holds only blank or comment lines (1 line) after the last end line "
        "or END statement" +
        kTrailing}},
      {"--end-any-case: every module ended",
       Mode::end_any_case,
       lines({"      PROGRAM P", "      END PROGRAM P", "      SUBROUTINE S", "      end"}),
       {}},
      // Units end at END anyway and the end of the file ends the last one:
      // only the warnings about the bytes of the lines apply.
      {"--check",
       Mode::check,
       "      PROGRAM P\n\tX = 1\n  \0\n      END\nC tail\n"s,
       {"record 2, column 1: tab in columns 1-6" + kTab,
        "record 3, column 3: control character 0x00 (NUL)" + kBinary}},
      {"--xref",
       Mode::xref,
       "      PROGRAM P\n\tX = 1\n  \0\n      X = 2\n"s,
       {"record 2, column 1: tab in columns 1-6" + kTab,
        "record 3, column 3: control character 0x00 (NUL)" + kBinary}},
  };
  return cases;
}

// Every case is run three times on the same input: quiet, then with warnings, then with warnings
// and --strict. The warnings may add only lines to standard error; they must leave the standard
// output and, without --strict, the exit status unchanged.
TEST(NumtabWarnings, EachSuspectInputWarnsAndLeavesOutputAndStatusAlone) {
  for (const WarningCase& c : warning_cases()) {
    // A new Inputs for each case keeps one case's standard input from reaching the next.
    Inputs inputs;
    inputs.standard_input = c.source;
    numtab::NumtabOptions options = options_for(c.mode);
    options.warnings = false;
    const Outcome quiet = run(options, inputs);
    // strict is set only after warnings is turned back on, so the strict run prints the same
    // warnings as the warned run.
    options.warnings = true;
    const Outcome warned = run(options, inputs);
    options.strict = true;
    const Outcome strict = run(options, inputs);

    std::string expected;
    // The expected lines are built in the order the case lists them, each with the fixed prefix
    // and a newline.
    for (const std::string& line : c.expected) {
      expected += "numtab: warning: standard input, " + line + "\n";
    }
    // --check's counts of findings come after the warnings.
    EXPECT_EQ(warned.err, expected + quiet.err) << c.what;
    // In --check mode the quiet run still writes its counts of findings to standard error. For
    // every other mode, these inputs must give an empty standard error without warnings.
    if (c.mode != Mode::check) {
      EXPECT_EQ(quiet.err, "") << c.what;
    }
    EXPECT_EQ(warned.out, quiet.out) << c.what;
    EXPECT_EQ(warned.status, quiet.status) << c.what;
    EXPECT_EQ(strict.out, quiet.out) << c.what;
    EXPECT_EQ(strict.err, warned.err) << c.what;
    // Any warning makes --strict exit with 1. For a case with no expected line, such as "every
    // module ended", the strict status equals the quiet one.
    EXPECT_EQ(strict.status, c.expected.empty() ? quiet.status : 1) << c.what;
  }
}

// Several files on any number of workers: each file's warnings, named by
// the file, right after its output, in the order of the arguments.
TEST(NumtabWarnings, WarningsFollowTheirFileInArgumentOrder) {
  Inputs inputs;
  // a.f ends at an upper-case END on record 2, so it gets the missing-end warning with a hint at
  // record 2. b.f ends at a lower-case end line and gets no warning.
  inputs.files.add("a.f", lines({"      PROGRAM A", "      END"}));
  inputs.files.add("b.f", lines({"      subroutine b", "      end"}));
  // This is fixed form except for the tab at record 2, column 1; its lower-case end line draws no
  // module warning.
  inputs.files.add("c.f", "      subroutine c\n\tx = 1\n      end\n");
  // Record 1 ends module 1. Record 2 holds a NUL in column 1 and opens module 2, which the input
  // never ends, so two warnings follow: the byte first, then the module.
  inputs.standard_input = "      end\n\0\n"s;
  const std::vector<std::string> names = {"a.f", "b.f", "c.f", "-"};
  const std::string expected =
      "numtab: warning: a.f, record 1: module 1 (2 lines, to the end of the input at record 2)" +
      kNoEnd + end_hint(2) + "\n" + "numtab: warning: c.f, record 2, column 1: tab in columns 1-6" +
      kTab + "\n" +
      "numtab: warning: standard input, record 2, column 1: control character 0x00 (NUL)" +
      kBinary + "\n" +
      "numtab: warning: standard input, record 2: module 2 (1 line, to the end of the input at "
      "record 2)" +
      kNoEnd + "\n";
  // Under --check only the warnings about bytes apply, so a.f's missing end line and standard
  // input's open module are not reported.
  const std::string check_expected =
      "numtab: warning: c.f, record 2, column 1: tab in columns 1-6" + kTab + "\n" +
      "numtab: warning: standard input, record 2, column 1: control character 0x00 (NUL)" +
      kBinary + "\n";
  // With jobs at 1, 2, 3 and 8, the last being more than the four inputs, the expected text stays
  // the same: the order of the messages must not depend on the workers.
  for (const bool check : {false, true}) {
    for (const unsigned jobs : {1u, 2u, 3u, 8u}) {
      numtab::NumtabOptions options;
      options.files = names;
      options.jobs = jobs;
      options.check = check;
      options.warnings = false;
      const Outcome quiet = run(options, inputs);
      options.warnings = true;
      const Outcome warned = run(options, inputs);
      EXPECT_EQ(warned.err, (check ? check_expected : expected) + quiet.err)
          << check << " -j " << jobs;
      EXPECT_EQ(warned.out, quiet.out) << check << " -j " << jobs;
      EXPECT_EQ(warned.status, quiet.status) << check << " -j " << jobs;
      options.strict = true;
      // Each of these inputs has at least one warning, so --strict exits with 1 for every jobs
      // value, with or without --check.
      EXPECT_EQ(run(options, inputs).status, 1) << check << " -j " << jobs;
    }
  }
}

// Each file's warnings, and the diagnostic of a file that cannot be
// read, in the order of the files; the status of an unreadable file is 2
// even with --strict.
TEST(NumtabWarnings, WarningsAndUnreadableFilesAreSaidInTheOrderOfTheFiles) {
  Inputs inputs;
  // This draws one tab warning at record 1, column 1; the lower-case end on record 2 closes the
  // module, so there is no module warning.
  inputs.files.add("a.f", "\tx = 1\n      end\n");
  const std::string warning =
      "numtab: warning: a.f, record 1, column 1: tab in columns 1-6" + kTab + "\n";
  const std::string diagnostic =
      "numtab: cannot open file: file \"missing.f\": No such file or directory\n";
  // The first list names a.f twice around the missing file. The expected text therefore reads
  // warning, diagnostic, warning, which shows that the messages follow the argument order and that
  // each repeat of a file is reported again.
  for (const std::vector<std::string>& names : {std::vector<std::string>{"a.f", "missing.f", "a.f"},
                                                std::vector<std::string>{"missing.f"}}) {
    for (const unsigned jobs : {1u, 3u}) {
      numtab::NumtabOptions options;
      options.files = names;
      options.jobs = jobs;
      options.strict = true;
      const Outcome outcome = run(options, inputs);
      // Status 2 wins over --strict's 1, even though the first list also yields a warning.
      EXPECT_EQ(outcome.status, 2);
      EXPECT_EQ(outcome.err, names.size() > 1 ? warning + diagnostic + warning : diagnostic);
    }
  }
}

// On a terminal the progress line is erased before a file's warnings and
// drawn again after them.
TEST(NumtabWarnings, ProgressLineIsErasedBeforeWarnings) {
  // This uses 101 files on 2 workers with a terminal attached, so a progress line is drawn on
  // standard error.
  Inputs inputs;
  std::vector<std::string> names;
  for (int k = 0; k < 101; ++k) {
    const std::string name = "f" + std::to_string(k) + ".f";
    // In f49.f, the six blanks, end in columns 7-9 and three blanks put the NUL at column 13.
    // Every other file is a single clean end line.
    inputs.files.add(name, k == 49 ? "      end   \0\n"s : "      end\n");
    names.push_back(name);
  }
  numtab::NumtabOptions options;
  options.files = names;
  options.jobs = 2;
  const Outcome outcome = run(options, inputs, true);
  const std::string erase = "\r\x1b[K";
  // f0 through f48 are done, so the line reads 49 of 101 when f49.f's warning arrives. It is
  // erased, the warning is printed, and the count is drawn again at 50.
  const std::string expected = erase + "numtab: 49 of 101 files" + erase +
                               "numtab: warning: f49.f, record 1, column 13: control character "
                               "0x00 (NUL)" +
                               kBinary + "\n" + erase + "numtab: 50 of 101 files";
  EXPECT_NE(outcome.err.find(expected), std::string::npos) << outcome.err;
  // Standard error ends with the erase sequence, so no progress line is left behind after the last
  // file.
  EXPECT_EQ(outcome.err.substr(outcome.err.size() - erase.size()), erase);
  // Without --strict a warning does not change the status, so all 101 files still give 0.
  EXPECT_EQ(outcome.status, 0);
}

TEST(NumtabWarnings, StrictAndNoWarningsOnTheCommandLine) {
  record_io::StringSink out;
  record_io::StringSink err;
  const char* const both[] = {"numtab", "--strict", "--no-warnings"};
  // parse_options yields either an exit status, as an int, or the parsed options. --strict with
  // --no-warnings is refused with status 2.
  const auto refused = numtab::parse_options(3, both, out, err);
  ASSERT_TRUE(std::holds_alternative<int>(refused));
  EXPECT_EQ(std::get<int>(refused), 2);
  // rfind with position 0 only matches at the start, so this checks that the message begins with
  // the usage-error prefix.
  EXPECT_EQ(err.bytes().rfind("numtab: usage error: ", 0), 0u) << err.bytes();

  const char* const each[] = {"numtab", "--strict", "--end-any-case", "a.f"};
  const auto parsed = numtab::parse_options(4, each, out, err);
  ASSERT_TRUE(std::holds_alternative<numtab::NumtabOptions>(parsed));
  const auto& options = std::get<numtab::NumtabOptions>(parsed);
  EXPECT_TRUE(options.strict);
  // --strict leaves warnings on, and --end-any-case combines with it.
  EXPECT_TRUE(options.warnings);
  EXPECT_TRUE(options.end_any_case);

  const char* const quiet[] = {"numtab", "--no-warnings"};
  const auto silenced = numtab::parse_options(2, quiet, out, err);
  ASSERT_TRUE(std::holds_alternative<numtab::NumtabOptions>(silenced));
  EXPECT_FALSE(std::get<numtab::NumtabOptions>(silenced).warnings);
  // --no-warnings clears warnings without setting strict.
  EXPECT_FALSE(std::get<numtab::NumtabOptions>(silenced).strict);
}

// A control byte far into a file, in a block read after many clean ones,
// is still reported at its record and column.
TEST(NumtabWarnings, ControlByteAfterManyCleanBlocks) {
  const std::string clean = "      X = 1\n";
  std::string source;
  // 40,000 lines of 12 bytes each make 480,000 bytes before the bad line.
  for (int k = 0; k < 40000; ++k) source += clean;  // 480,000 bytes
  // The bad line is record 40,001. Six blanks and Y fill columns 1-7, so the 0x01 is in column 8.
  source += "      Y\x01= 2\n      end\n";
  Inputs inputs;
  inputs.files.add("big.f", source);
  numtab::NumtabOptions options;
  options.files = {"big.f"};
  const Outcome outcome = run(options, inputs);
  // Only the start of the message is compared, from its first character.
  EXPECT_EQ(outcome.err.rfind("numtab: warning: big.f, record 40001, column 8: control character "
                              "0x01, which a text source does not hold",
                              0),
            0u)
      << outcome.err;
}

// Each line is judged alone. A line counts only if its statement, taken from columns 7-72 with
// blanks ignored, is END, optionally followed by a unit kind and name. Comment lines, continuation
// lines and tab-led lines never count.
TEST(NumtabEndStatementLine, OneLineReadAsTheChecksReadAStatement) {
  const struct {
    std::string line;
    bool ends;
  } cases[] = {
      {"      END", true},
      {"      end", true},
      {"   10 End ! of main", true},
      {"      END SUBROUTINE DGER", true},
      {"      end subroutine dger", true},
      {"      ENDPROGRAM", true},
      {"      END FUNCTION F2", true},
      {"      END BLOCK DATA", true},
      {"      E N D", true},
      {"     0END", true},  // a zero in column 6 is an initial line
      {"      END!", true},
      {"\t\t END", false},  // six columns: D is column 6, nothing is in columns 7-72
      {"      END" + blanks(63) + "X", true},  // column 73 is not read
      {"      END IF", false},
      {"      ENDIF", false},
      {"      ENDDO", false},
      {"      ENDFILE 10", false},
      {"      END = 1", false},
      {"      END 'X'", false},
      {"      END SUBROUTINE 2X", false},
      {"      EN", false},
      {"C     END", false},
      {"*     END", false},
      {"!     END", false},
      {"     &END", false},  // a continuation line
      {"     END", false},   // E in column 6: a continuation line
      {"\tEND", false},
      {"", false},
  };
  // A single EndStatementLine is reused for every line, so its result must not depend on the lines
  // judged before.
  numtab::check::EndStatementLine is_end;
  for (const auto& c : cases) {
    EXPECT_EQ(is_end(c.line), c.ends) << "'" << c.line << "'";
  }
}

// A row of the listing's module report.
std::string report(int lines_in_module, int labelled, const std::string& labels) {
  // The counts are right-aligned in five columns: 3 becomes four blanks and "3", and 13 becomes
  // three blanks and "13". Every line ends with CR LF.
  std::string text = "\r\nNUMBER OF LINES IN MODULE:" +
                     std::string(5 - std::to_string(lines_in_module).size(), ' ') +
                     std::to_string(lines_in_module) + "\r\n" + "\r\nNUMBER OF LABELS USED    :" +
                     std::string(5 - std::to_string(labelled).size(), ' ') +
                     std::to_string(labelled) + "\r\n\r\n";
  // With no labels the labels line is left out, but the blank line and the rule of 70 '=' that
  // close the module stay.
  if (!labels.empty()) text += labels + "\r\n";
  return text + "\r\n" + std::string(70, '=') + "\r\n\r\n";
}

std::string module_header(int number, const std::string& first) {
  // The first statement is padded with blanks to 66 columns: "IF" gets 64 of them.
  return "MODULE   " + std::to_string(number) + " : " + first + blanks(66 - first.size()) + "\r\n";
}

// With --end-any-case the 16 records split into six modules: records 1-3, 4-9, 10-11, 12-13, 14-15
// and 16. The continuation line at record 12 opens module 4 and gives it the header "IF". Record
// 16 stays open.
const std::string kMixedSource =
    lines({"      PROGRAM MAIN", "   10 CONTINUE",
           "      End",  // ends module 1
           "      SUBROUTINE S(X)", "   20 IF (X .GT. 0) THEN", "      END IF", "   30 ENDFILE 10",
           "C     END",
           "   40 END SUBROUTINE S ! done",  // ends module 2, label not taken
           "      FUNCTION F()",
           "      e n d",  // ends module 3
           "     &IF",     // a continuation line after an END opens module 4
           "      end", "      BLOCK DATA", "      ENDBLOCKDATA B1", "      X = 1"});

TEST(NumtabEndAnyCase, ModulesEndAtEndStatementsInAnyCase) {
  Inputs inputs;
  inputs.standard_input = kMixedSource;
  numtab::NumtabOptions options;
  options.end_any_case = true;
  const Outcome listed = run(options, inputs);
  // Module 2 counts labels 20 and 30; the label 40 on its END SUBROUTINE line is not taken.
  // Modules 3 to 5 have no labels.
  const std::string expected = module_header(1, "PROGRAM MAIN") + report(3, 1, "     10") +
                               module_header(2, "SUBROUTINE S(X)") +
                               report(6, 2, "     20     30") + module_header(3, "FUNCTION F()") +
                               report(2, 0, "") + module_header(4, "IF") + report(2, 0, "") +
                               module_header(5, "BLOCK DATA") + report(2, 0, "") +
                               module_header(6, "X = 1");
  EXPECT_EQ(listed.out, expected);
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.err,
            "numtab: warning: standard input, record 16: module 6 (1 line, to the end of the "
            "input at record 16) has no end line or END statement: the listing gives only its "
            "header; check that the file is complete\n");

  // Without the option, only the lower-case end line at record 13 ends a
  // module; the label of the END SUBROUTINE line is taken.
  options.end_any_case = false;
  const Outcome plain = run(options, inputs);
  // Without the option, records 1-13 form one module of 13 lines with labels 10, 20, 30 and 40.
  // The BLOCK DATA module that follows is unended and so gets only its header.
  EXPECT_EQ(plain.out, module_header(1, "PROGRAM MAIN") +
                           report(13, 4, "     10     20     30     40") +
                           module_header(2, "BLOCK DATA"));
  EXPECT_EQ(plain.status, 0);

  // The JSON listing follows the same modules.
  options.end_any_case = true;
  options.format = numtab::OutputFormat::json;
  const Outcome json = run(options, inputs);
  const nlohmann::json document = nlohmann::json::parse(json.out);
  // The JSON array is zero-based: modules[1] is module 2, modules[4] is module 5, which
  // ENDBLOCKDATA B1 ends, and modules[5] is the open module 6.
  const nlohmann::json& modules = document["files"][0]["modules"];
  ASSERT_EQ(modules.size(), 6u);
  EXPECT_EQ(modules[1]["first_line"], "SUBROUTINE S(X)");
  EXPECT_EQ(modules[1]["lines"], 6);
  // The labels appear as strings, not numbers.
  EXPECT_EQ(modules[1]["labels"], nlohmann::json::parse(R"(["20", "30"])"));
  EXPECT_EQ(modules[4]["ended"], true);
  EXPECT_EQ(modules[5]["ended"], false);
}

// Real code in upper case: one header and a warning without the option,
// every routine listed and no warning with it.
TEST(NumtabEndAnyCase, BlasRoutinesAreListedWithTheOption) {
  // Each routine is read in binary from the tests' directory so that its bytes reach the run
  // unchanged.
  for (const char* routine : {"dger", "drotm", "dspr", "xerbla"}) {
    std::ifstream file(std::string(TESTS_DIR) + "/numtab/fixtures/blas/" + routine + ".f",
                       std::ios::binary);
    ASSERT_TRUE(file) << routine;
    Inputs inputs;
    inputs.files.add(routine, std::string(std::istreambuf_iterator<char>(file), {}));
    numtab::NumtabOptions options;
    options.files = {routine};
    const Outcome plain = run(options, inputs);
    // Without the option, no module of the file is ended, so there is no count line, only a
    // warning that names --end-any-case.
    EXPECT_EQ(plain.out.find("NUMBER OF LINES"), std::string::npos) << routine;
    EXPECT_NE(plain.err.find("run with --end-any-case"), std::string::npos) << routine;
    options.end_any_case = true;
    const Outcome listed = run(options, inputs);
    EXPECT_EQ(listed.err, "") << routine;
    const std::string rule = "\r\n" + std::string(70, '=') + "\r\n\r\n";
    // This guards the substr below against output shorter than the rule.
    ASSERT_GE(listed.out.size(), rule.size()) << routine;
    // With the option the output ends with the rule, so the last module was ended and given its
    // report.
    EXPECT_EQ(listed.out.substr(listed.out.size() - rule.size()), rule) << routine;
  }
}

}  // namespace
