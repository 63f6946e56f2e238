// tabvar's run when a stream fails under it: a named file or standard
// input whose read fails part-way, a named file that cannot be opened or
// started over, an --output file that cannot be put in place. Each ends
// with one diagnostic line and status 1; standard output keeps the report
// as far as it went, and --output leaves its file as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "record_io/streams.h"
#include "tabvar/run.h"
#include "tests/record_io/failing_streams.h"
#include "tests/scratch_directory.h"
#include "tests/tabvar/input_test_helpers.h"

namespace tabvar {
namespace {

using record_io_test::FailingFileSystem;
using record_io_test::SourceFailingAfter;
using tabvar_test::fixture;

// Names the definitions file on line 4 and the results file on line 5.
const char kCard[] =
    " &CARD NBLOC=2, NMATR=2, NEQ=1, NDT=1, NVS=1, NSTAT=9*1 /\n"
    "LOGINC\n"
    "LOGINC\n"
    "definitions.txt\n"
    "results.txt\n";

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome run_with(std::vector<const char*> arguments, std::unique_ptr<record_io::ByteSource> input,
                 record_io::FileSystem& files) {
  arguments.insert(arguments.begin(), {"tabvar", "--no-warnings"});
  record_io::StringSink out;
  record_io::StringSink err;
  const int status = tabvar_main(static_cast<int>(arguments.size()), arguments.data(),
                                 std::move(input), out, err, files);
  return {status, out.bytes(), err.bytes()};
}

std::unique_ptr<record_io::ByteSource> card() {
  return std::make_unique<record_io::MemorySource>(kCard);
}

FailingFileSystem good_files() {
  FailingFileSystem files;
  files.add("definitions.txt", fixture("definitions.txt"));
  files.add("results.txt", fixture("results_base.txt"));
  return files;
}

class TabvarStreamFailures : public test_support::ScratchDirectoryTest {};

TEST_F(TabvarStreamFailures, FailedReadsAndOpensEndTheRunWithOneLine) {
  const std::string definitions = fixture("definitions.txt");
  const std::string results = fixture("results_base.txt");
  const std::size_t whole = std::string(kCard).size();
  const std::size_t card_line = std::string(kCard).find('\n') + 1;
  FailingFileSystem untouched = good_files();
  const Outcome good = run_with({}, card(), untouched);
  ASSERT_EQ(good.status, 0) << good.err;
  const struct Case {
    const char* what;
    std::function<void(FailingFileSystem&)> damage;
    std::size_t input_good;  // bytes of standard input read before it fails
    const char* diagnostic;
  } cases[] = {
      {"results file, half-way",
       [&](FailingFileSystem& files) {
         files.fail_read("results.txt", results, results.size() / 2, "Input/output error");
       },
       whole,
       "tabvar: read error: file \"results.txt\": Input/output error (the results file of "
       "variant 1, named on line 5 of standard input)\n"},
      // A read error is not an early end: no counts of the card to check.
      {"definitions file, after its first record",
       [&](FailingFileSystem& files) {
         files.fail_read("definitions.txt", definitions, definitions.find('\n') + 1,
                         "Input/output error");
       },
       whole,
       "tabvar: read error: file \"definitions.txt\": Input/output error (the definitions file, "
       "named on line 4 of standard input)\n"},
      {"results file refused",
       [](FailingFileSystem& files) { files.refuse("results.txt", "Permission denied"); }, whole,
       "tabvar: cannot open file: file \"results.txt\": Permission denied (the results file of "
       "variant 1, named on line 5 of standard input)\n"},
      {"definitions file refused",
       [](FailingFileSystem& files) { files.refuse("definitions.txt", "Permission denied"); },
       whole,
       "tabvar: cannot open file: file \"definitions.txt\": Permission denied (the definitions "
       "file, named on line 4 of standard input)\n"},
      {"standard input, after the card", [](FailingFileSystem&) {}, card_line,
       "tabvar: read error: standard input: Input/output error\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto input = [&] {
      return std::make_unique<SourceFailingAfter>(kCard, c.input_good, "standard input",
                                                  "Input/output error");
    };
    FailingFileSystem files = good_files();
    c.damage(files);
    const Outcome run = run_with({}, input(), files);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.diagnostic);
    EXPECT_EQ(good.out.rfind(run.out, 0), 0u) << "the report as far as it went";
    EXPECT_LT(run.out.size(), good.out.size());

    const std::string target = path("report.txt");
    std::ofstream(target) << "old contents";
    const Outcome to_file = run_with({"--output", target.c_str()}, input(), files);
    EXPECT_EQ(to_file.status, 1);
    EXPECT_EQ(to_file.err, c.diagnostic);
    EXPECT_EQ(to_file.out, "");
    EXPECT_EQ(read(target), "old contents");
    EXPECT_EQ(entries(), std::vector<std::string>{"report.txt"}) << "no temporary file left";
  }
}

// Files whose bytes come through a pipe, as a named FIFO gives them: read
// once, never started over.
class PipedFileSystem : public record_io::FileSystem {
 public:
  explicit PipedFileSystem(record_io::FileSystem& files) : files_(files) {}
  void pipe(const std::string& name, const std::string& bytes) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(ends[1]);
    name_ = name;
    fd_ = ends[0];
  }
  std::unique_ptr<record_io::ByteSource> open(const std::string& name) override {
    if (name != name_) return files_.open(name);
    return std::make_unique<record_io::FdSource>(fd_, record_io::file_stream_name(name), true);
  }

 private:
  record_io::FileSystem& files_;
  std::string name_;
  int fd_ = -1;
};

// The definitions file is read once, forward: from a pipe it gives the
// same report as from a file.
TEST_F(TabvarStreamFailures, DefinitionsFileFromAPipe) {
  FailingFileSystem files = good_files();
  const Outcome from_file = run_with({}, card(), files);
  PipedFileSystem piped(files);
  piped.pipe("definitions.txt", fixture("definitions.txt"));
  const Outcome from_pipe = run_with({}, card(), piped);
  EXPECT_EQ(from_file.status, 0);
  EXPECT_EQ(from_pipe.status, 0);
  EXPECT_EQ(from_pipe.err, "");
  EXPECT_EQ(from_pipe.out, from_file.out);
}

TEST_F(TabvarStreamFailures, OutputOntoADirectoryIsAWriteErrorAfterTheRun) {
  const std::string target = path("report");
  std::filesystem::create_directory(target);
  FailingFileSystem files = good_files();
  const Outcome run = run_with({"--output", target.c_str()}, card(), files);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "tabvar: write error: file \"" + target + "\": Is a directory\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"report"});
  EXPECT_TRUE(std::filesystem::is_empty(target));
}

// The built program with standard input redirected from a directory: the
// shell opens it, the first read fails.
TEST(TabvarBinaryFailures, StandardInputThatIsADirectory) {
  const std::string err_file = testing::TempDir() + "tabvar_failures_err.txt";
  const std::string command = std::string(TABVAR_BIN) + " < " +
                              std::filesystem::temp_directory_path().string() + " > /dev/null 2> " +
                              err_file;
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(TabvarStreamFailures::read(err_file),
            "tabvar: read error: standard input: Is a directory\n");
  std::filesystem::remove(err_file);
}

}  // namespace
}  // namespace tabvar
