// numtab --renumber as the program runs it: files on the disk in a
// scratch directory, standard output and error in memory. One file goes
// to standard output; --in-place replaces each file whole or leaves it as
// it was; --dry-run writes the mapping; refusals and failures name the
// file, the line and the label.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "numtab/options.h"
#include "numtab/renumber_files.h"
#include "numtab/run.h"
#include "record_io/streams.h"
#include "tests/scratch_directory.h"

namespace {

// Exit status plus everything written to standard output and standard error.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// 5 -> 10 and 7 -> 20 with the defaults; room for labels of three digits.
const std::string kSource =
    "      GO TO 7\n"
    "    5 FORMAT (I5)\n"
    "    7 PRINT 5  , K\n"
    "      END\n";
// "PRINT 5  ," becomes "PRINT 10 ,": the longer label takes one of the two blanks, so the comma
// stays in its column.
const std::string kRenumbered =
    "      GO TO 20\n"
    "   10 FORMAT (I5)\n"
    "   20 PRINT 10 , K\n"
    "      END\n";
// 7 -> 10 needs a column that the comma holds.
const std::string kNoRoom =
    "      GO TO (7,8  ), I\n"
    "    7 X = 1\n"
    "    8 X = 2\n"
    "      END\n";

class RenumberRun : public test_support::ScratchDirectoryTest {
 protected:
  // Binary mode writes the bytes exactly, with no line-end translation.
  void write(const char* name, const std::string& bytes) {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }

  // argv[0] is "numtab". The pointers point into `arguments`, which lives until run returns.
  // parse_options yields either an exit status or the parsed options.
  Outcome run(std::vector<std::string> arguments,
              record_io::FinishCalls finish = record_io::system_finish_calls()) {
    std::vector<const char*> argv = {"numtab"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    record_io::StringSink out;
    record_io::StringSink err;
    const auto parsed = numtab::parse_options(static_cast<int>(argv.size()), argv.data(), out, err);
    // Usage errors and similar outcomes end here, with whatever parsing wrote.
    if (const int* status = std::get_if<int>(&parsed)) return {*status, out.bytes(), err.bytes()};
    record_io::DiskFileSystem files;
    // The lambda holds a copy of the input, so every call makes a fresh memory source over the
    // same bytes.
    const std::string input = standard_input_;
    const numtab::NumtabStreams streams{
        files, [input] { return std::make_unique<record_io::MemorySource>(input); }, out, err,
        false};
    const auto& options = std::get<numtab::NumtabOptions>(parsed);
    // `finish` lets a test swap in a failing fsync or rename.
    const int status = numtab::renumber_files(options, streams, finish);
    // The program's own road to it gives the same.
    if (finish.rename == record_io::system_finish_calls().rename && !options.in_place) {
      record_io::StringSink out2;
      record_io::StringSink err2;
      const numtab::NumtabStreams again{
          files, [input] { return std::make_unique<record_io::MemorySource>(input); }, out2, err2,
          false};
      EXPECT_EQ(numtab::run_numtab_files(options, again), status);
      EXPECT_EQ(out2.bytes(), out.bytes());
    }
    return {status, out.bytes(), err.bytes()};
  }

  // Empty unless a test sets it before a run that reads standard input.
  std::string standard_input_;
};

TEST_F(RenumberRun, OneFileGoesToStandardOutput) {
  write("a.f", kSource);
  // Without --in-place, the named file is read but left unchanged.
  EXPECT_EQ(run({"--renumber", path("a.f")}).out, kRenumbered);
  EXPECT_EQ(read(path("a.f")), kSource);
  standard_input_ = kSource;
  for (const auto& arguments :
       {std::vector<std::string>{"--renumber"}, std::vector<std::string>{"--renumber", "-"}}) {
    const Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, kRenumbered);
    EXPECT_EQ(outcome.err, "");
  }
  // With start 100 and step 5, 5->100 and 7->105. "PRINT 5  ," becomes "PRINT 100,", which uses
  // both blanks.
  EXPECT_EQ(run({"--renumber", "--start", "100", "--step", "5", path("a.f")}).out,
            "      GO TO 105\n"
            "  100 FORMAT (I5)\n"
            "  105 PRINT 100, K\n"
            "      END\n");
}

TEST_F(RenumberRun, InPlaceReplacesEachFileAndKeepsNothingElse) {
  write("a.f", kSource);
  write("b.f", "C no labels\n");
  ::chmod(path("a.f").c_str(), 0640);
  const Outcome outcome = run({"--renumber", "--in-place", path("a.f"), path("b.f")});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(read(path("a.f")), kRenumbered);
  EXPECT_EQ(read(path("b.f")), "C no labels\n");
  struct stat status {};
  ASSERT_EQ(::stat(path("a.f").c_str(), &status), 0);
  // Masking with 07777 keeps only the permission bits and drops the file-type bits.
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  // Only the two files remain: no temporary or backup file is left behind.
  std::vector<std::string> names = entries();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.f", "b.f"}));
}

TEST_F(RenumberRun, ASymbolicLinksTargetIsReplaced) {
  write("a.f", kSource);
  std::filesystem::create_symlink("a.f", path("link.f"));
  // The link is still a link, and the file it points to holds the new text.
  EXPECT_EQ(run({"--renumber", "--in-place", path("link.f")}).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(path("link.f")));
  EXPECT_EQ(read(path("a.f")), kRenumbered);
}

TEST_F(RenumberRun, ARefusedFileIsLeftAsItWasAndTheOthersAreDone) {
  write("a.f", kNoRoom);
  write("b.f", kSource);
  const Outcome outcome = run({"--renumber", "--in-place", path("a.f"), path("b.f")});
  // Label 7 starts in column 14, right after "      GO TO (". The comma after it leaves no room
  // for "10".
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, path("a.f") +
                             ":1:14: error: no room to write label 7 as 10: the columns after it "
                             "up to column 72 are not blank\n"
                             "numtab: " +
                             path("a.f") + ": not renumbered: 1 of 1 unit refused\n");
  EXPECT_EQ(read(path("a.f")), kNoRoom);
  EXPECT_EQ(read(path("b.f")), kRenumbered);
  // On standard output: nothing at all.
  const Outcome alone = run({"--renumber", path("a.f")});
  EXPECT_EQ(alone.status, 1);
  EXPECT_EQ(alone.out, "");
  standard_input_ = kNoRoom;
  const Outcome piped = run({"--renumber"});
  EXPECT_EQ(piped.status, 1);
  EXPECT_EQ(piped.out, "");
  // Standard input is named "<stdin>" in messages.
  EXPECT_EQ(piped.err.substr(0, 14), "<stdin>:1:14: ");
}

TEST_F(RenumberRun, FilesThatCannotBeReadOrReplacedAreLeftAsTheyWere) {
  write("b.f", kSource);
  write("c.f", kSource);
  // The replacement is complete on the disk before it is moved into
  // place: a failing fsync or rename (a full or failing disk) leaves the
  // file as it was and no temporary file.
  record_io::FinishCalls failing = record_io::system_finish_calls();
  // The missing file's open error does not stop b.f from being tried. Both messages appear in
  // argument order.
  failing.fsync = [](int) {
    errno = ENOSPC;
    return -1;
  };
  const Outcome full = run({"--renumber", "--in-place", path("missing.f"), path("b.f")}, failing);
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "numtab: cannot open file: file \"" + path("missing.f") +
                          "\": No such file or directory\n"
                          "numtab: write error: file \"" +
                          path("b.f") + "\": No space left on device\n");
  EXPECT_EQ(read(path("b.f")), kSource);
  failing = record_io::system_finish_calls();
  // A failing rename leaves both files unchanged, and each file is still tried.
  failing.rename = [](const char*, const char*) {
    errno = EIO;
    return -1;
  };
  EXPECT_EQ(run({"--renumber", "--in-place", path("b.f"), path("c.f")}, failing).status, 1);
  EXPECT_EQ(read(path("b.f")), kSource);
  EXPECT_EQ(read(path("c.f")), kSource);
  std::vector<std::string> names = entries();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"b.f", "c.f"}));
}

TEST_F(RenumberRun, DryRunWritesTheMappingAndNoFile) {
  // a.f has two units, and the second has no labels. --dry-run wins over --in-place: the mapping
  // is written and no file changes. The refused b.f still makes the status 1.
  write("a.f", kSource + "      SUBROUTINE B\n      END\n");
  write("b.f", kNoRoom);
  const Outcome outcome = run({"--renumber", "--dry-run", "--in-place", path("a.f"), path("b.f")});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, path("a.f") + ": unit 1, lines 1-4\n" +
                             "      5 -> 10\n"
                             "      7 -> 20\n" +
                             path("a.f") + ": unit 2, lines 5-6\n" + "  no labels\n" + path("b.f") +
                             ": unit 1, lines 1-4\n" + "  not renumbered\n");
  // The refusal's place comes first in the error text, as path:line:column.
  EXPECT_EQ(outcome.err.substr(0, path("b.f").size() + 6), path("b.f") + ":1:14:");
  EXPECT_EQ(read(path("a.f")), kSource + "      SUBROUTINE B\n      END\n");
}

TEST_F(RenumberRun, UsageErrors) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"--start", "5", "a.f"}, "--start needs --renumber"},
      {{"--step", "5"}, "--step needs --renumber"},
      {{"--in-place", "a.f"}, "--in-place needs --renumber"},
      {{"--dry-run"}, "--dry-run needs --renumber"},
      {{"--renumber", "--check"}, "--renumber writes no findings: not with --check or --xref"},
      {{"--renumber", "--format", "json"},
       "--renumber writes the source itself: not with --format"},
      {{"--renumber", "--in-place"}, "--in-place needs named files, not standard input"},
      {{"--renumber", "--in-place", "a.f", "-"},
       "--in-place needs named files, not standard input"},
      {{"--renumber", "a.f", "b.f"},
       "--renumber writes one file on standard output: name one file, or use --in-place"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.status, 2);
    // Every usage error gives status 2 and one message line in this fixed form.
    EXPECT_EQ(outcome.err, "numtab: usage error: " + c.message + " (see numtab --help)\n");
  }
  // Zero, a six-digit value and a non-number are each rejected with status 2 for both options.
  for (const char* value : {"0", "100000", "x"}) {
    EXPECT_EQ(run({"--renumber", "--start", value}).status, 2) << value;
    EXPECT_EQ(run({"--renumber", "--step", value}).status, 2) << value;
  }
}

}  // namespace
