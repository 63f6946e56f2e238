// The real tabvar program, run as a process on files on disk.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/tabvar/input_test_helpers.h"

namespace {

using tabvar_test::card_echo;
using tabvar_test::english_definitions_echo;
using tabvar_test::fixtures_dir;
using tabvar_test::RunResult;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program in the fixtures directory, so that the file names of
// standard input are relative to it.
RunResult run_binary(const std::string& standard_input, const std::string& arguments = "") {
  // The three scratch files are named after the current test, so tests do not overwrite each
  // other's files; the cases of one test reuse and overwrite the same three.
  const std::string base = testing::TempDir() + "tabvar_binary_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name();
  {
    // The inner scope closes the stream, so every byte of standard input is on disk before the
    // shell redirects it into the program.
    std::ofstream in(base + ".in", std::ios::binary);
    in << standard_input;
  }
  // The arguments are pasted in unquoted, so each must begin with a blank and the shell expands
  // them; the euro-sign case relies on this to run printf. The program runs from the fixtures
  // directory so that file names read from standard input resolve there.
  const std::string command = "cd '" + fixtures_dir() + "' && '" + TABVAR_BIN + "'" + arguments +
                              " < '" + base + ".in' > '" + base + ".out' 2> '" + base + ".err'";
  // std::system gives a wait status, not the exit code; a program ended by a signal maps to -1,
  // which matches no expected status.
  const int raw = std::system(command.c_str());
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return {status, slurp(base + ".out"), slurp(base + ".err")};
}

// Each wrong command line is refused before standard input is read, with
// one line on standard error that names what was wrong.
TEST(TabvarDriverBinary, WrongCommandLinesAreUsageErrorsNamingTheirArgument) {
  // Each case pairs the arguments appended to the command with a text that standard error must
  // contain.
  const struct {
    const char* arguments;
    const char* named;
  } cases[] = {
      {" --verbose", "--verbose"},
      {" --format pdf", "pdf"},
      {" -f", "--format"},
      {" --format=csv --encoding utf-8", "--encoding"},
      {" --eol lf --format json", "--eol"},
      {" --standalone", "--standalone"},
      {" --eol cr", "cr"},
      {" extra.txt", "extra.txt"},
      {" --output ''", "--output"},
      // Export options with the text report, or with a table or format
      // they do not apply to.
      {" --table summary", "--table"},
      {" --format csv --digits 2", "--digits"},
      {" --format markdown --caption T", "--caption"},
      {" --format markdown --statistic se", "--statistic"},
      {" --format latex --table summary --parts I", "--parts"},
      {" --format html --table summary --stars 0.1 --no-stars", "--no-stars"},
      {" --format markdown --table summary --stars 0.1,1.5", "1.5"},
      {" --format markdown --table summary --stars 0.05,0.05", "0.05"},
      {" --format markdown --table summary --group OLS=2-1", "OLS=2-1"},
      {" --format markdown --table summary --group OLS", "--group"},
      {" --format markdown --table summary --gof observations,r2", "r2"},
      {" --format markdown --label LINC", "LINC"},
      {" --format markdown --parts I,IV", "IV"},
      {" --format markdown --digits 13", "--digits"},
      // The euro sign, which ISO 8859-1 does not have.
      {" --format markdown --title \"$(printf '\\342\\202\\254')\"", "--title"},
      {" --format json --decimal-mark comma", "--decimal-mark"},
      {" --format svg --digits 2", "--digits"},
      {" --strict --no-warnings", "--no-warnings"},
  };
  for (const auto& c : cases) {
    // If it were read, this input would fail to open no_such_file with status 1; status 2 and
    // empty output show the arguments were refused first.
    const RunResult result = run_binary("&CARD /\nno_such_file\n", c.arguments);
    EXPECT_EQ(result.status, 2) << c.arguments;
    EXPECT_EQ(result.out, "") << c.arguments;
    // rfind at position 0 is a prefix test: it returns 0 only when the message starts with the
    // usage-error tag.
    EXPECT_EQ(result.err.rfind("tabvar: usage error: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
    // The first newline being the last byte means exactly one line, ended by a newline.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
  }
}

// Column options are checked against the card's NEQ once it is read: a
// usage error, and nothing written.
TEST(TabvarDriverBinary, ColumnOptionsThatDoNotFitTheVariants) {
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {" --format markdown --model-names A,B",
       "tabvar: usage error: --model-names gives 2 names for 3 variants (see tabvar --help)\n"},
      {" --format csv --table summary --group 'Spatial=2-4'",
       "tabvar: usage error: --group \"Spatial\" ends at column 4 but there are 3 variants (see "
       "tabvar --help)\n"},
  };
  for (const auto& c : cases) {
    // Runs the example card from its own directory; its three variants, as the expected messages
    // state, are what the column options are checked against.
    const std::string command = std::string("cd '") + TESTS_DIR + "/../examples/tabvar' && '" +
                                TABVAR_BIN + "'" + c.arguments + " < english.card";
    // Both cases reuse one pair of output files; each run's redirect truncates them before they
    // are read back.
    const std::string base = testing::TempDir() + "tabvar_columns";
    const int raw = std::system((command + " > '" + base + ".out' 2> '" + base + ".err'").c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2) << c.arguments;
    EXPECT_EQ(slurp(base + ".out"), "") << c.arguments;
    EXPECT_EQ(slurp(base + ".err"), c.message) << c.arguments;
  }
}

TEST(TabvarDriverBinary, HelpListsEveryOptionAndFormatAndVersionItsNumber) {
  // With empty standard input: --help must answer without needing any.
  const RunResult help = run_binary("", " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  // Each text is looked up as a substring anywhere in the help, so "csv" is also met inside "scsv"
  // and does not prove a line of its own.
  for (const char* text :
       {"--format",    "--encoding", "--eol",    "--standalone", "--output",   "--version",
        "csv",         "scsv",       "markdown", "latex",        "html",       "json",
        "svg",         "docx",       "latin1",   "utf-8",        "crlf",       "--table",
        "--statistic", "--keep",     "--drop",   "--digits",     "Exit status"}) {
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
  }
  const RunResult version = run_binary("", " --version");
  EXPECT_EQ(version.status, 0);
  // The version line must be exactly the program name, the configured version text and one
  // newline, on standard output.
  EXPECT_EQ(version.out, std::string("tabvar ") + PROJECT_VERSION_TEXT + "\n");
}

TEST(TabvarDriverBinary, ListOnlyRunFromDisk) {
  // NLIST=1 with no results file name after definitions.txt: the list-only run must end before it
  // would need one.
  const RunResult result = run_binary(
      "&CARD NVS=1 NLIST=1 NEQ=2 NBLOC=2 NMATR=2 NSTAT=1,7*0,1 /\n"
      "AGE1\n"
      "LOGINC\n"
      "definitions.txt\n",
      " --no-warnings");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  // Four empty CR LF lines, the English definitions echo, then the card echo with its NSTAT run 1,
  // 7*0, 1 as read.
  EXPECT_EQ(result.out, "\r\n\r\n\r\n\r\n" + english_definitions_echo() +
                            card_echo(2, 2, 2, 0, 1, 1, "           1, 7*0,           1"));
}

TEST(TabvarDriverBinary, ErrorStopFromDiskEndsWithStatusTwo) {
  // Two variants: the first results file is clean, the second names the undefined matrix WNONE in
  // its record 6.
  const RunResult result = run_binary(
      "&CARD NEQ=2 NDT=1 NBLOC=2 NMATR=2 /\n"
      "AGE1\nAGE1\n"
      "LOGINC\n"
      "definitions.txt\n"
      "results_base.txt\n"
      "results_undefined_matrix.txt\n",
      " --no-warnings");
  EXPECT_EQ(result.status, 2);
  // Standard error holds the message on one line with file and record; standard output holds the
  // same message wrapped at CR LF after the card echo and three empty lines.
  EXPECT_EQ(result.err,
            "tabvar: error stop: file \"results_undefined_matrix.txt\", record 6: WNONE    : "
            "This matrix name used in Variant no.  33 does not appear in the file containing "
            "the list of definitions of the matrices R\n");
  EXPECT_EQ(result.out, card_echo(2, 2, 2, 1, 0, 0, " 9*0") + "\r\n\r\n\r\n" +
                            "     WNONE    : This matrix name used in Variant no.  33 does not "
                            "appear in the file containing the list of definitions\r\n"
                            "of the matrices R\r\n");
}

TEST(TabvarDriverBinary, MissingFileIsFatalWithStatusOne) {
  // A missing definitions file is fatal: status 1, nothing on standard output, and the diagnostic
  // names the file.
  const RunResult result = run_binary("&CARD /\nno_such_definitions.txt\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err.rfind("tabvar: cannot open file: file \"no_such_definitions.txt\"", 0), 0u)
      << result.err;
}

}  // namespace
