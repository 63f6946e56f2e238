// Every kind of fatal error as a program built on record_io reports it:
// one diagnostic line on standard error and status 1 from run_program,
// with what was written before the failure kept; and every failing system
// call behind the streams, with the reason the system gives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "record_io/named_file.h"
#include "record_io/namelist.h"
#include "record_io/program.h"
#include "record_io/record_reader.h"
#include "record_io/record_writer.h"
#include "record_io/streams.h"

namespace record_io {
namespace {

// What one run of run_program leaves behind: the status it returns, the bytes of standard output
// and the bytes of standard error. The overload that takes a sink leaves out empty, since the
// caller owns and reads that sink.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// A run of program "demo" whose body writes one record and then does
// `failing`; LF line ends keep the expected output short.
Outcome run_failing(const std::function<void(RecordWriter&)>& failing, ByteSink& out) {
  // Collects the diagnostic line that run_program writes when the body throws a fatal error.
  StringSink err;
  // The program name "demo" starts every expected diagnostic. The body writes one record before it
  // calls `failing`, so each test can check that output written before a failure is kept.
  const int status = run_program(
      "demo", out, err,
      [&](RecordWriter& writer) {
        // The layout holds only a literal, so it needs no values. With LF line ends the record
        // comes out as "before\n".
        write_records(writer, compile_layout("('before')"), {});
        failing(writer);
        // The body itself always returns 0, so a status of kExitFatal can only come from
        // run_program's handling of the error that `failing` throws.
        return 0;
      },
      LineEnd::lf);
  // The out field stays empty here. A caller that passes a sink with a small capacity, or a
  // descriptor sink, inspects that sink directly.
  return {status, "", err.bytes()};
}

// The usual form: standard output goes to a fresh StringSink, whose bytes are copied into the
// outcome after the run.
Outcome run_failing(const std::function<void(RecordWriter&)>& failing) {
  StringSink out;
  Outcome outcome = run_failing(failing, out);
  outcome.out = out.bytes();
  return outcome;
}

// An in-memory source named "standard input", so diagnostics name it as they would name the real
// stream.
RecordSource standard_input(std::string bytes) {
  return RecordSource(std::make_unique<MemorySource>(std::move(bytes)), "standard input");
}

// A scratch directory of its own for each test: ctest runs tests in
// parallel processes.
class ScratchDirectory {
 public:
  // The directory name includes the current test's name. remove_all runs first so that leftovers
  // from an earlier run that was not cleaned up cannot change what the test sees.
  ScratchDirectory() {
    path_ = std::filesystem::path(testing::TempDir()) /
            ("record_io_failures_" +
             std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  // Copying is deleted so that only one object owns the directory and removes it in its
  // destructor.
  ~ScratchDirectory() { std::filesystem::remove_all(path_); }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // Joins a name onto the directory. With an empty name, the result is the directory's own path
  // with a trailing separator, which the tests use to open the directory itself.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

TEST(FailuresThroughRunProgram, EachKindIsOneLineAndStatusOneAfterTheLinesBefore) {
  // Each case pairs a failing action with the exact line it must print. The loop below checks the
  // status, the kept output and the diagnostic for every case.
  const struct Case {
    const char* what;
    std::function<void(RecordWriter&)> failing;
    const char* diagnostic;
  } cases[] = {
      {"a value the descriptor cannot write",
       [](RecordWriter& out) { write_records(out, compile_layout("(I5)"), {"text"}); },
       "demo: layout error: I5 cannot write a non-integer value"},
      {"a layout text broken at the second comma",
       [](RecordWriter&) { compile_layout("(I5,,I3)"); },
       "demo: layout error: item expected: \",I3)\""},
      {"a layout text that ends before its parenthesis closes: the empty rest is quoted",
       [](RecordWriter&) { compile_layout("(I5"); },
       "demo: layout error: unmatched parenthesis: \"\""},
      {"no record where one is required",
       [](RecordWriter&) {
         // Empty input holds no record at all, so a read that requires one fails at record 1.
         RecordSource in = standard_input("");
         std::int32_t n = 0;
         read_records(in, compile_layout("(I5)"), {n});
       },
       "demo: end of file: standard input, record 1: a record is required"},
      {"a field with a tab: the tab is shown as \\x09",
       [](RecordWriter&) {
         // The first read takes record 1 ("   12"). The second read takes record 2, whose tab
         // makes I5 fail, and the diagnostic shows that tab as \x09.
         RecordSource in = standard_input("   12\n  1\t2\n");
         std::int32_t n = 0;
         read_records(in, compile_layout("(I5)"), {n});
         read_records(in, compile_layout("(I5)"), {n});
       },
       "demo: conversion error: standard input, record 2: I5 cannot read the field: "
       "\"  1\\x092\""},
      {"a name not in the group",
       [](RecordWriter& out) {
         RecordSource in = standard_input(" &RUN NOPE=1 /\n");
         std::int32_t nmax = 0;
         // A group with NMAX as its only variable, one element long, so any other name in the
         // input is refused.
         const NamelistVariable variables[] = {{"NMAX", {&nmax, 1}}};
         read_namelist(in, NamelistGroup{"RUN", variables}, out);
       },
       "demo: namelist error: standard input, record 1: not a variable of group &RUN: \"NOPE\""},
      {"the input ends inside the group",
       [](RecordWriter& out) {
         // The group opens and gives NMAX a value, but the input ends before the slash that would
         // close the group.
         RecordSource in = standard_input(" &RUN NMAX=1,\n");
         std::int32_t nmax = 0;
         const NamelistVariable variables[] = {{"NMAX", {&nmax, 1}}};
         read_namelist(in, NamelistGroup{"RUN", variables}, out);
       },
       "demo: end of file: standard input, record 1: end of input before the end of group &RUN"},
      {"an in-memory record too short for the field",
       [](RecordWriter&) {
         // A three-character cell cannot hold the five columns that I5 writes.
         std::array<char, 3> cell{};
         write_in_memory(cell, compile_layout("(I5)"), {1});
       },
       "demo: record overflow: internal record: the output overflows the record of 3 characters"},
      {"an in-memory write of two records",
       [](RecordWriter&) {
         std::array<char, 3> cell{};
         // The slash asks for a second record, but an in-memory write has only the one record it
         // was given.
         write_in_memory(cell, compile_layout("(I1,/,I1)"), {1, 2});
       },
       "demo: record overflow: internal record: the output needs more than one record"},
      {"a record of standard output beyond the longest",
       // 33 times 32767 columns passed over: beyond the 1048576 of a record.
       [](RecordWriter& out) { write_records(out, compile_layout("(33(32767X),'x')"), {}); },
       "demo: record overflow: standard output: record longer than 1048576 columns"},
      {"a named file that does not exist",
       [](RecordWriter&) {
         // The file system starts empty, so every name given to it is missing.
         MemoryFileSystem files;
         open_by_name(files, "missing.dat");
       },
       "demo: cannot open file: file \"missing.dat\": No such file or directory"},
      {"a blank file name",
       [](RecordWriter&) {
         MemoryFileSystem files;
         // A name of 100 blanks counts as blank. The expected diagnostic names standard input, not
         // a file.
         open_by_name(files, std::string(100, ' '));
       },
       "demo: cannot open file: standard input: the file name is blank"},
  };
  // SCOPED_TRACE attaches the case's description to any failed expectation inside this iteration.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome run = run_failing(c.failing);
    EXPECT_EQ(run.status, kExitFatal);
    // "before\n" on standard output shows that output written before the failure survives it.
    EXPECT_EQ(run.out, "before\n");
    EXPECT_EQ(run.err, std::string(c.diagnostic) + "\n");
  }
}

TEST(FailuresThroughRunProgram, StandardOutputThatRefusesIsAWriteError) {
  // A capacity of 3 bytes is less than the 7 of "before\n". The expected empty output shows that
  // no partial record reaches the sink.
  StringSink full(3);  // not even "before" fits
  const Outcome run = run_failing([](RecordWriter&) {}, full);
  EXPECT_EQ(run.status, kExitFatal);
  EXPECT_EQ(full.bytes(), "");
  EXPECT_EQ(run.err, "demo: write error: standard output: No space left on device\n");
}

// Each named function says what its kind says, with the stream and the
// record left out where there are none.
TEST(FatalErrorKinds, EachNamedFunctionMakesItsKindAndLine) {
  // Every case builds its error with one of FatalError's named functions. diagnostic("p") then
  // puts "p" in front of the kind, the stream and the record, where there are any.
  const struct Case {
    FatalError error;
    Failure kind;
    const char* diagnostic;
  } cases[] = {
      {FatalError::layout("T column must be at least 1"), Failure::layout,
       "p: layout error: T column must be at least 1"},
      {FatalError::layout("missing \".d\"", "F10)"), Failure::layout,
       "p: layout error: missing \".d\": \"F10)\""},
      {FatalError::end_of_file("file \"a\"", 7, "a record is required"), Failure::end_of_file,
       "p: end of file: file \"a\", record 7: a record is required"},
      {FatalError::end_of_file("internal record", 0, "the layout needs more than one record"),
       Failure::end_of_file,
       "p: end of file: internal record: the layout needs more than one record"},
      {FatalError::conversion("file \"a\"", 2, "F8.2 cannot read the field", "1.2.3\xE9"),
       Failure::conversion,
       "p: conversion error: file \"a\", record 2: F8.2 cannot read the field: \"1.2.3\\xE9\""},
      {FatalError::namelist("standard input", 1, "a value was expected after N=", ""),
       Failure::namelist,
       "p: namelist error: standard input, record 1: a value was expected after N=: \"\""},
      {FatalError::record_overflow("internal record", "the output needs more than one record"),
       Failure::record_overflow,
       "p: record overflow: internal record: the output needs more than one record"},
      {FatalError::open("file \"x\"", "Permission denied"), Failure::open,
       "p: cannot open file: file \"x\": Permission denied"},
      {FatalError::read("file \"x\"", "Input/output error"), Failure::read,
       "p: read error: file \"x\": Input/output error"},
      {FatalError::rewind("standard input", "Illegal seek"), Failure::rewind,
       "p: rewind error: standard input: Illegal seek"},
      {FatalError::write("standard output", "Broken pipe"), Failure::write,
       "p: write error: standard output: Broken pipe"},
      {FatalError::limit("NMATR = 12: the report holds at most 10 matrices"), Failure::limit,
       "p: limit exceeded: NMATR = 12: the report holds at most 10 matrices"},
      {FatalError::limit("file \"d\"", 351, "more than 350 category records"), Failure::limit,
       "p: limit exceeded: file \"d\", record 351: more than 350 category records"},
  };
  // The record number 0 in the internal-record case produces no ", record" part in its expected
  // line.
  for (const Case& c : cases) {
    EXPECT_EQ(c.error.kind(), c.kind) << c.diagnostic;
    EXPECT_EQ(c.error.diagnostic("p"), c.diagnostic);
  }
}

TEST(FatalErrorKinds, QuotedTextIsCutWhereTheFieldIsWhole) {
  // The text has 200 characters. Layout and namelist errors cut their quoted field to
  // kQuotedTextLength characters, while a conversion error keeps the whole field.
  const std::string long_text(200, '7');
  const std::string eighty(kQuotedTextLength, '7');
  EXPECT_EQ(FatalError::layout("why", long_text).field(), eighty);
  EXPECT_EQ(FatalError::namelist("s", 1, "why", long_text).field(), eighty);
  // A conversion quotes the whole field its descriptor took.
  EXPECT_EQ(FatalError::conversion("s", 1, "why", long_text).field(), long_text);
}

TEST(FatalErrorKinds, WithDetailKeepsEverythingButTheDetail) {
  // A conversion error with a stream, a record number and a quoted field, so the test can show
  // that with_detail keeps all three.
  const FatalError original =
      FatalError::conversion("file \"r\"", 4, "I2 cannot read the field", "x1");
  // Only the detail text is replaced. The stream, the record 4 and the quoted "x1" are all
  // unchanged.
  const FatalError told = original.with_detail("I2 cannot read the field (the results file)");
  EXPECT_EQ(told.diagnostic("t"),
            "t: conversion error: file \"r\", record 4: I2 cannot read the field (the results "
            "file): \"x1\"");
  // An empty quoted text stays quoted.
  EXPECT_EQ(FatalError::layout("unterminated literal", "").with_detail("more").diagnostic("t"),
            "t: layout error: more: \"\"");
  // An error built without quoted text gains no quotes when its detail is replaced.
  EXPECT_EQ(FatalError::end_of_file("standard input", 3, "a").with_detail("b").diagnostic("t"),
            "t: end of file: standard input, record 3: b");
}

// Opening a named file on the disk: every way the system refuses, with its
// reason. Nothing is created.
TEST(DiskFailures, OpenRefusedForEachReason) {
  // A fresh directory for this test; it is removed again when the object goes out of scope.
  const ScratchDirectory scratch;
  std::ofstream(scratch / "plain.txt") << "x\n";
  // A symbolic link that points at itself, so opening it loops. That produces the "Too many levels
  // of symbolic links" case.
  std::filesystem::create_symlink(scratch / "loop", scratch / "loop");
  // A 5000-character name, for the "File name too long" refusal.
  const std::string too_long(5000, 'n');
  const struct Case {
    std::string name;
    const char* reason;
  } cases[] = {
      {scratch / "missing.txt", "No such file or directory"},
      {scratch / "missing/file.txt", "No such file or directory"},
      {scratch / "", "Is a directory"},
      {scratch / "plain.txt/under", "Not a directory"},
      {scratch / "loop", "Too many levels of symbolic links"},
      {too_long, "File name too long"},
  };
  // Each name is opened on the real disk. An open that succeeds is reported as a test failure.
  DiskFileSystem disk;
  for (const Case& c : cases) {
    try {
      disk.open(c.name);
      ADD_FAILURE() << "opened " << c.name;
    } catch (const FatalError& error) {
      EXPECT_EQ(error.diagnostic("p"),
                "p: cannot open file: file \"" + c.name + "\": " + std::string(c.reason));
    }
  }
  // The failed opens left no file behind.
  EXPECT_FALSE(std::filesystem::exists(scratch / "missing.txt"));
}

// Permissions do not stop the superuser, under whom tests may run.
TEST(DiskFailures, OpenOfAnUnreadableFile) {
  // The superuser can read any file, so the permission refusal cannot be provoked under it.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads any file";
  const ScratchDirectory scratch;
  const std::string name = scratch / "secret.txt";
  std::ofstream(name) << "x\n";
  // Removes every permission bit, so the file can no longer be opened for reading.
  std::filesystem::permissions(name, std::filesystem::perms::none);
  DiskFileSystem disk;
  try {
    disk.open(name);
    ADD_FAILURE() << "opened " << name;
  } catch (const FatalError& error) {
    EXPECT_EQ(error.diagnostic("p"),
              "p: cannot open file: file \"" + name + "\": Permission denied");
  }
}

// A descriptor that opens but cannot be read: a directory (as standard
// input redirected from one), or one that is not open at all.
TEST(DiskFailures, ReadFailuresAreReadErrorsThroughRunProgram) {
  const ScratchDirectory scratch;
  // Opening a directory read-only succeeds; it is the later read that fails, with "Is a
  // directory".
  const int directory = ::open((scratch / "").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(directory, 0);
  const struct Case {
    int fd;
    const char* diagnostic;
  } cases[] = {
      {directory, "demo: read error: standard input: Is a directory\n"},
      {-1, "demo: read error: standard input: Bad file descriptor\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = run_failing([&](RecordWriter&) {
      // The source is named standard input, as if input were redirected from the directory or from
      // a closed descriptor. next_record forces the first read.
      RecordSource in(std::make_unique<FdSource>(c.fd, "standard input"), "standard input");
      in.next_record();
    });
    EXPECT_EQ(run.status, kExitFatal);
    EXPECT_EQ(run.out, "before\n");
    EXPECT_EQ(run.err, c.diagnostic);
  }
  ::close(directory);
}

// The size a descriptor announces is what is left of a regular file, and
// nothing for a pipe.
TEST(DiskFailures, SizeHintIsWhatIsLeftOfARegularFile) {
  const ScratchDirectory scratch;
  const std::filesystem::path path = scratch / "ten.txt";
  std::ofstream(path) << "0123456789";
  // A regular file of 10 bytes, read in steps of 4, 4 and 2 bytes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  FdSource file(fd, "file \"hint\"", true);
  // The hint is the number of bytes still unread: 10 at the start, 6 after four bytes, and 0 after
  // the last two.
  EXPECT_EQ(file.size_hint(), 10u);
  char bytes[4];
  ASSERT_EQ(file.read(bytes, sizeof bytes), 4u);
  EXPECT_EQ(file.size_hint(), 6u);
  ASSERT_EQ(file.read(bytes, sizeof bytes), 4u);
  ASSERT_EQ(file.read(bytes, sizeof bytes), 2u);
  EXPECT_EQ(file.size_hint(), 0u);

  // The pipe already holds four bytes, yet its hint is 0, because a pipe has no size to report.
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "one\n", 4), 4);
  FdSource pipe(ends[0], "standard input", true);
  EXPECT_EQ(pipe.size_hint(), 0u);
  ::close(ends[1]);
}

// A pipe reads but cannot start over.
TEST(DiskFailures, RewindOfAPipeIsARewindError) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "one\n", 4), 4);
  ::close(ends[1]);
  std::string first;
  // The ASSERT_TRUE inside this lambda returns only from the lambda if it fails, not from the
  // test.
  const Outcome run = run_failing([&](RecordWriter&) {
    RecordSource in(std::make_unique<FdSource>(ends[0], "file \"names\"", true), "file \"names\"");
    ASSERT_TRUE(in.next_record());
    first = std::string(in.record());
    // Going back to the start of a pipe fails with "Illegal seek", which run_program reports as a
    // rewind error on the named file.
    rewind_file(in);
  });
  EXPECT_EQ(first, "one");
  EXPECT_EQ(run.status, kExitFatal);
  EXPECT_EQ(run.out, "before\n");
  EXPECT_EQ(run.err, "demo: rewind error: file \"names\": Illegal seek\n");
}

// Standard output on a full device or on a descriptor that is not open:
// the lines are lost, the diagnostic still goes to standard error.
TEST(DiskFailures, WriteFailuresAreWriteErrorsThroughRunProgram) {
  // Writes to /dev/full fail with "No space left on device", even though the device opens without
  // error.
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  const struct Case {
    int fd;
    const char* diagnostic;
  } cases[] = {
      {full, "demo: write error: standard output: No space left on device\n"},
      {-1, "demo: write error: standard output: Bad file descriptor\n"},
  };
  for (const Case& c : cases) {
    // This case sets nothing to fail in the body. The failure comes from writing "before" to the
    // descriptor, which is why run.out is not checked.
    FdSink out(c.fd, "standard output");
    const Outcome run = run_failing([](RecordWriter&) {}, out);
    EXPECT_EQ(run.status, kExitFatal);
    EXPECT_EQ(run.err, c.diagnostic);
  }
  ::close(full);
}

}  // namespace
}  // namespace record_io
