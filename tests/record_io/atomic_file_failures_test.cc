// The file written whole or not at all: every system call that can fail
// on the way leaves the file it replaces as it was and no temporary file
// behind, with one write or open error naming the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "record_io/fatal_error.h"
#include "record_io/output_sinks.h"
#include "tests/scratch_directory.h"

namespace record_io {
namespace {

class AtomicFileFailures : public test_support::ScratchDirectoryTest {};

// The diagnostic of `step`, or a failure of the test when it does not throw.
template <class Step>
std::string diagnostic_of(Step step) {
  try {
    step();
  } catch (const FatalError& error) {
    return error.diagnostic("p");
  }
  ADD_FAILURE() << "no fatal error";
  return {};
}

TEST_F(AtomicFileFailures, TemporaryFileInAMissingDirectory) {
  const std::string target = path("missing/report.txt");
  EXPECT_EQ(diagnostic_of([&] { AtomicFileSink sink(target); }),
            "p: cannot open file: file \"" + target + "\": No such file or directory");
  EXPECT_EQ(entries(), std::vector<std::string>{});
}

TEST_F(AtomicFileFailures, RenameOntoADirectory) {
  const std::string target = path("report");
  std::filesystem::create_directory(target);
  std::ofstream(path("report/inside.txt")) << "kept";
  EXPECT_EQ(diagnostic_of([&] {
              AtomicFileSink sink(target);
              sink.write("new\n", 4);
              sink.commit();
            }),
            "p: write error: file \"" + target + "\": Is a directory");
  EXPECT_EQ(entries(), std::vector<std::string>{"report"});
  EXPECT_EQ(read(path("report/inside.txt")), "kept");
}

// fsync, close and rename failing as a full or failing disk makes them
// fail, which a test cannot bring about.
TEST_F(AtomicFileFailures, FinishingCallsThatFail) {
  const FinishCalls real = system_finish_calls();
  const auto failing_fsync = [](int) {
    errno = EIO;
    return -1;
  };
  // Linux releases the descriptor even when close reports an error.
  const auto failing_close = [](int fd) {
    ::close(fd);
    errno = ENOSPC;
    return -1;
  };
  const auto failing_rename = [](const char*, const char*) {
    errno = EXDEV;
    return -1;
  };
  const struct Case {
    const char* what;
    FinishCalls calls;
    const char* reason;
  } cases[] = {
      {"fsync", {failing_fsync, real.close, real.rename}, "Input/output error"},
      {"close", {real.fsync, failing_close, real.rename}, "No space left on device"},
      {"rename", {real.fsync, real.close, failing_rename}, "Invalid cross-device link"},
  };
  const std::string target = path("report.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(target) << "old contents";
    EXPECT_EQ(diagnostic_of([&] {
                AtomicFileSink sink(target, c.calls);
                sink.write("new contents", 12);
                sink.commit();
              }),
              "p: write error: file \"" + target + "\": " + c.reason);
    EXPECT_EQ(read(target), "old contents");
    EXPECT_EQ(entries(), std::vector<std::string>{"report.txt"});
  }
  // The same calls, none failing, replace the file.
  AtomicFileSink sink(target, real);
  sink.write("new contents", 12);
  sink.commit();
  EXPECT_EQ(read(target), "new contents");
  EXPECT_EQ(entries(), std::vector<std::string>{"report.txt"});
}

}  // namespace
}  // namespace record_io
