// numtab when reading fails part-way through a file (in-process, through a
// file system whose file fails after some bytes): the failure is said and
// the other files are done, status 2; and when standard input is a
// directory (the built program): for the plain listing of standard input
// alone, the original program's run, one diagnostic line and status 1;
// for any other run, the failure said as for a file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "numtab/listing/listing.h"
#include "numtab/options.h"
#include "numtab/run.h"
#include "record_io/streams.h"
#include "tests/record_io/failing_streams.h"

namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

const std::string kFirst = "      PROGRAM A\n   10 CONTINUE\n      GO TO 10\n      end\n";
const std::string kSecond =
    "      PROGRAM B\n   20 CONTINUE\n      GO TO 20\n      end\n"
    "      SUBROUTINE S\n   30 RETURN\n      end\n";

std::string listing_alone(const std::string& source) {
  record_io::StringSink out;
  record_io::StringSink err;
  EXPECT_EQ(numtab::run_listing(std::make_unique<record_io::MemorySource>(source), out, err), 0);
  return out.bytes();
}

Outcome run_files(const std::vector<std::string>& names, unsigned jobs,
                  record_io::FileSystem& files, bool check = false) {
  numtab::NumtabOptions options;
  options.files = names;
  options.jobs = jobs;
  options.check = check;
  options.warnings = false;
  record_io::StringSink out;
  record_io::StringSink err;
  const numtab::NumtabStreams streams{
      files, [] { return std::make_unique<record_io::MemorySource>(""); }, out, err, false};
  const int status = numtab::run_numtab_files(options, streams);
  return {status, out.bytes(), err.bytes()};
}

// The second module of b.f is never reached: its read fails on the first
// line of the subroutine. What came before stays written, the failure is
// said, and c.f is done all the same.
TEST(NumtabFailures, ReadFailingPartWayIsSaidAndTheRunGoesOn) {
  record_io_test::FailingFileSystem files;
  files.add("a.f", kFirst);
  const std::size_t failing_at = kSecond.find("      SUBROUTINE");
  files.fail_read("b.f", kSecond, failing_at, "Input/output error");
  files.add("c.f", kFirst);
  const std::string diagnostic = "numtab: read error: file \"b.f\": Input/output error\n";
  const std::string listed = "==> a.f <==\r\n" + listing_alone(kFirst) + "==> b.f <==\r\n" +
                             listing_alone(kSecond.substr(0, failing_at)) + "==> c.f <==\r\n" +
                             listing_alone(kFirst);
  for (const unsigned jobs : {1u, 2u}) {
    SCOPED_TRACE(jobs);
    const Outcome run = run_files({"a.f", "b.f", "c.f"}, jobs, files);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, diagnostic);
    EXPECT_EQ(run.out, listed);
    // Under --check the failure is b.f's finding, after those of its
    // first unit (none).
    const Outcome checked = run_files({"a.f", "b.f", "c.f"}, jobs, files, true);
    EXPECT_EQ(checked.status, 2);
    EXPECT_EQ(checked.out, "b.f: error: cannot read: Input/output error\n");
    EXPECT_EQ(checked.err, "numtab: 1 error, 0 warnings\n");
  }
  // Alone, the file's listing goes as far as the reading went.
  const Outcome alone = run_files({"b.f"}, 1, files);
  EXPECT_EQ(alone.status, 2);
  EXPECT_EQ(alone.err, diagnostic);
  EXPECT_EQ(alone.out, listing_alone(kSecond.substr(0, failing_at)));
}

TEST(NumtabFailures, StandardInputThatIsADirectory) {
  const std::string err_file = testing::TempDir() + "numtab_failures_err.txt";
  const std::string command = std::string(NUMTAB_BIN) + " < " +
                              std::filesystem::temp_directory_path().string() + " > /dev/null 2> " +
                              err_file;
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  std::string err;
  if (std::FILE* file = std::fopen(err_file.c_str(), "rb")) {
    char buffer[512];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) err.append(buffer, got);
    std::fclose(file);
  }
  EXPECT_EQ(err, "numtab: read error: standard input: Is a directory\n");
  std::remove(err_file.c_str());
}

TEST(NumtabFailures, StandardInputThatIsADirectoryInOtherRuns) {
  const std::string directory = std::filesystem::temp_directory_path().string();
  const std::string out_file = testing::TempDir() + "numtab_failures_out.txt";
  const struct {
    const char* arguments;
    const char* out;
  } cases[] = {
      {"-", ""},
      {"--check", "<stdin>: error: cannot read: Is a directory\n"},
      {"--xref -", ""},
  };
  for (const auto& c : cases) {
    const std::string command = std::string(NUMTAB_BIN) + " " + c.arguments + " < " + directory +
                                " > " + out_file + " 2> /dev/null";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << c.arguments;
    EXPECT_EQ(WEXITSTATUS(raw), 2) << c.arguments;
    std::string out;
    if (std::FILE* file = std::fopen(out_file.c_str(), "rb")) {
      char buffer[512];
      std::size_t got = 0;
      while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, got);
      std::fclose(file);
    }
    EXPECT_EQ(out, c.out) << c.arguments;
  }
  std::remove(out_file.c_str());
}

}  // namespace
