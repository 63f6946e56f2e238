// The run's new outputs: the text report in UTF-8 or with LF line ends,
// error stops of exports on standard error, list-only exports, and
// --output FILE written whole or not at all.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "record_io/streams.h"
#include "report_test_support.h"
#include "tabvar/run.h"
#include "tests/scratch_directory.h"
#include "tests/tabvar/input_test_helpers.h"

namespace tabvar {
namespace {

using tabvar_report_test::report_fixture;
using tabvar_test::fixture_files;

// Two results files for NEQ=2; the card spans two records, the second carrying NSTAT.
const char kGoldenInput[] =
    " &CARD NBLOC=3, NMATR=1, NEQ=2, NDT=1, NVS=0,\n  NSTAT=1,1,0,1,0,1,0,1,1 /\n"
    "LINC\nLINC\nAGE\n"
    "golden_definitions.txt\ngolden_results_base.txt\ngolden_results_spatial.txt\n";

// Builds a fresh in-memory file system holding the three golden fixtures; the tests take a new one
// for each run.
record_io::MemoryFileSystem golden_files() {
  record_io::MemoryFileSystem files;
  for (const char* file :
       {"golden_definitions.txt", "golden_results_base.txt", "golden_results_spatial.txt"}) {
    files.add(file, report_fixture(file));
  }
  return files;
}

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Puts "tabvar" in front as the program name and adds no other option; the argument pointers must
// stay valid for the call.
Outcome run_with(std::vector<const char*> arguments, const std::string& input,
                 record_io::FileSystem& files) {
  arguments.insert(arguments.begin(), "tabvar");
  record_io::StringSink out;
  record_io::StringSink err;
  const int status = tabvar_main(static_cast<int>(arguments.size()), arguments.data(),
                                 std::make_unique<record_io::MemorySource>(input), out, err, files);
  return {status, out.bytes(), err.bytes()};
}

// The rules of the two text options, applied to expected bytes: every
// byte from 0x80 on becomes two bytes 110000xx 10xxxxxx; CR LF becomes LF.
std::string as_utf8(const std::string& latin1) {
  // Worked example: 0xE8 (è) becomes 0xC0|3 = 0xC3, then 0x80|0x28 = 0xA8, the bytes the last
  // check of the test looks for; bytes below 0x80 are copied as they are.
  std::string text;
  for (const char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

std::string with_lf(std::string text) {
  // Erasing the CR leaves the LF at `at`, so the next search starts there and cannot skip a pair;
  // a CR not followed by LF stays.
  std::string::size_type at = 0;
  while ((at = text.find("\r\n", at)) != std::string::npos) text.erase(at, 1);
  return text;
}

TEST(TabvarDriverOutput, TextReportInUtf8AndWithLineFeeds) {
  auto files = golden_files();
  const Outcome latin1 = run_with({}, kGoldenInput, files);
  ASSERT_EQ(latin1.status, 0) << latin1.err;
  const std::string& bytes = latin1.out;
  // The golden report must hold a byte above 0x7F, or the UTF-8 cases would compare equal bytes
  // and prove nothing.
  ASSERT_NE(bytes.find("Type de mod\xE8le"), std::string::npos);

  // Spelling out the defaults latin1 and crlf must give the plain bytes; --eol=lf checks the
  // joined form of an option.
  const struct {
    std::vector<const char*> arguments;
    std::string expected;
  } cases[] = {
      {{"--encoding", "latin1", "--eol", "crlf"}, bytes},
      {{"--encoding", "utf-8"}, as_utf8(bytes)},
      {{"--eol=lf"}, with_lf(bytes)},
      {{"--format", "text", "--encoding", "utf-8", "--eol", "lf"}, with_lf(as_utf8(bytes))},
  };
  for (const auto& c : cases) {
    // Each case reads the fixtures from a file system of its own.
    auto own = golden_files();
    const Outcome run = run_with(c.arguments, kGoldenInput, own);
    EXPECT_EQ(run.status, 0) << run.err;
    // The argument count is streamed to tell the failing case apart.
    EXPECT_EQ(run.out, c.expected) << c.arguments.size();
  }
  EXPECT_NE(as_utf8(bytes).find("Type de mod\xC3\xA8le"), std::string::npos);
}

// An undefined variable in variant 2 of 3: the text report keeps its
// message on standard output; every export writes nothing there and one
// line on standard error that says where the name was met.
TEST(TabvarDriverOutput, ErrorStopOfAnExportGoesToStandardError) {
  // NEQ=3 with a third file, not_there.txt, that the file system lacks: status 2 rather than 1
  // shows the run stopped before opening it.
  const std::string input =
      "&CARD NEQ=3 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\nAGE1\nAGE1\nLOGINC\ndefinitions.txt\n"
      "results_base.txt\nresults_undefined_variable.txt\nnot_there.txt\n";
  // Every export format is tried; the text report is left out, since it writes the message on
  // standard output.
  for (const char* format : {"csv", "scsv", "markdown", "latex", "html", "json", "svg"}) {
    auto files =
        fixture_files({"definitions.txt", "results_base.txt", "results_undefined_variable.txt"});
    const Outcome run = run_with({"--format", format, "--no-warnings"}, input, files);
    EXPECT_EQ(run.status, 2) << format;
    EXPECT_EQ(run.out, "") << format;
    EXPECT_EQ(run.err,
              "tabvar: error stop: file \"results_undefined_variable.txt\", record 5: NOSUCH   : "
              "This variable used in Variant no.  22 does not appear in the file containing the "
              "list of definitions and categories of the independent variables X\n")
        << format;
  }
}

TEST(TabvarDriverOutput, ListOnlyExportHoldsNoEchoOfTheCard) {
  auto files = fixture_files({"definitions.txt"});
  const Outcome run =
      run_with({"--format", "json"},
               "&CARD NVS=1 NLIST=1 NEQ=1 NBLOC=2 NMATR=2 /\nAGE1\ndefinitions.txt\n", files);
  EXPECT_EQ(run.status, 0) << run.err;
  // The list-only export is marked in the JSON and holds no &CARD text.
  EXPECT_EQ(run.out.find("&CARD"), std::string::npos);
  EXPECT_NE(run.out.find("\"list_only\":true"), std::string::npos) << run.out;
}

class TabvarDriverOutputFile : public test_support::ScratchDirectoryTest {};

TEST_F(TabvarDriverOutputFile, SuccessfulRunReplacesTheFileWhole) {
  const std::string target = path("report.txt");
  std::ofstream(target) << "old contents";
  auto files = golden_files();
  const Outcome run = run_with({"--output", target.c_str()}, kGoldenInput, files);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  auto again = golden_files();
  // The file must equal, byte for byte, the standard output of the same run without --output, made
  // from a fresh file system.
  EXPECT_EQ(read(target), run_with({}, kGoldenInput, again).out);
  // Only the target remains: a temporary file used on the way is gone.
  EXPECT_EQ(entries(), std::vector<std::string>{"report.txt"});
}

TEST_F(TabvarDriverOutputFile, FailedRunsLeaveTheFileAsItWas) {
  const std::string target = path("report.csv");
  std::ofstream(target) << "old contents";
  // Drops the last results file name, so standard input ends before the second variant: a fatal
  // error with status 1.
  std::string without_last_name = kGoldenInput;
  without_last_name.resize(without_last_name.size() -
                           std::string("golden_results_spatial.txt\n").size());
  const struct {
    const char* why;
    std::string input;
    int status;
  } cases[] = {
      {"fatal error: the last results file name is missing", without_last_name, 1},
      {"error stop",
       "&CARD NEQ=1 NDT=1 NBLOC=2 NMATR=2 /\nAGE1\nLOGINC\ndefinitions.txt\n"
       "results_undefined_variable.txt\n",
       2},
  };
  for (const auto& c : cases) {
    record_io::MemoryFileSystem files = golden_files();
    // The golden files plus the two that the error-stop input names.
    for (const char* name : {"definitions.txt", "results_undefined_variable.txt"}) {
      files.add(name, tabvar_test::fixture(name));
    }
    for (const char* format : {"text", "csv"}) {
      // Short forms -o and -f, with the text and the csv format for each failure.
      const Outcome run = run_with({"-o", target.c_str(), "-f", format}, c.input, files);
      EXPECT_EQ(run.status, c.status) << c.why << " " << format;
      EXPECT_EQ(run.out, "") << c.why << " " << format;
      EXPECT_NE(run.err, "") << c.why << " " << format;
      EXPECT_EQ(read(target), "old contents") << c.why << " " << format;
      EXPECT_EQ(entries(), std::vector<std::string>{"report.csv"}) << "no temporary file left";
    }
  }
}

// The parent directory does not exist, so the file cannot be opened; the diagnostic must start
// with the target's name.
TEST_F(TabvarDriverOutputFile, UnwritableDirectoryIsAFatalErrorNamingTheFile) {
  const std::string target = path("missing/report.txt");
  auto files = golden_files();
  const Outcome run = run_with({"--output", target.c_str()}, kGoldenInput, files);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.rfind("tabvar: cannot open file: file \"" + target + "\": ", 0), 0u) << run.err;
}

}  // namespace
}  // namespace tabvar
