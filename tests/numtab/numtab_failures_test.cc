// numtab when reading fails part-way through a file (in-process, through a
// file system whose file fails after some bytes) and when standard input
// is a directory (the built program): one diagnostic line, status 1, the
// files before the failing one listed whole and none after it.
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
                  record_io::FileSystem& files) {
  numtab::NumtabOptions options;
  options.files = names;
  options.jobs = jobs;
  options.warnings = false;
  record_io::StringSink out;
  record_io::StringSink err;
  const numtab::NumtabStreams streams{
      files, [] { return std::make_unique<record_io::MemorySource>(""); }, out, err, false};
  const int status = numtab::run_numtab_files(options, streams);
  return {status, out.bytes(), err.bytes()};
}

// The second module of b.f is never reached: its read fails on the first
// line of the subroutine.
TEST(NumtabFailures, ReadFailingPartWayEndsTheRunAtThatFile) {
  record_io_test::FailingFileSystem files;
  files.add("a.f", kFirst);
  files.fail_read("b.f", kSecond, kSecond.find("      SUBROUTINE"), "Input/output error");
  files.add("c.f", kFirst);
  const std::string diagnostic = "numtab: read error: file \"b.f\": Input/output error\n";
  const std::string first_whole = "==> a.f <==\r\n" + listing_alone(kFirst);
  for (const unsigned jobs : {1u, 2u}) {
    SCOPED_TRACE(jobs);
    const Outcome run = run_files({"a.f", "b.f", "c.f"}, jobs, files);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, diagnostic);
    EXPECT_EQ(run.out.rfind(first_whole, 0), 0u) << run.out;
    EXPECT_EQ(run.out.find("c.f"), std::string::npos) << run.out;
  }
  // Alone, the file's listing goes as far as the reading went.
  const Outcome alone = run_files({"b.f"}, 1, files);
  EXPECT_EQ(alone.status, 1);
  EXPECT_EQ(alone.err, diagnostic);
  EXPECT_EQ(listing_alone(kSecond).rfind(alone.out, 0), 0u) << alone.out;
  EXPECT_NE(alone.out.find("PROGRAM B"), std::string::npos) << "the module before the failure";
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

}  // namespace
