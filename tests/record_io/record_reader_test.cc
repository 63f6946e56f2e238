/*
 * Checks the reader end to end: a RecordSource splits a MemorySource's bytes into records at LF,
 * and read_records or read_in_memory fill typed targets from a compiled layout, moving to further
 * records on slashes and on reversion. Each test builds a fresh source with reader_of, so
 * record_number counts only the records that test has consumed. Failures come out as FatalError,
 * whose kind and diagnostic text (stream name, record number, field) are checked. The last test
 * opens named files through an in-memory and a disk file system.
 */
#include "record_io/record_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "record_io/named_file.h"

namespace record_io {
namespace {

// The default name is the stream name that diagnostics quote, as the end-of-input message below
// shows.
RecordSource reader_of(std::string text, std::string name = "standard input") {
  return RecordSource(std::make_unique<MemorySource>(std::move(text)), std::move(name));
}

// Reads until next_record reports no more records; each record already has its CR before LF
// removed.
std::vector<std::string> records_of(std::string text) {
  RecordSource in = reader_of(std::move(text));
  std::vector<std::string> records;
  while (in.next_record()) records.emplace_back(in.record());
  return records;
}

// Takes all N characters, trailing blanks included, because character fields are filled to their
// full length.
template <std::size_t N>
std::string str(const std::array<char, N>& text) {
  return std::string(text.data(), N);
}

TEST(RecordReaderTest, SplitsRecordsAtLineFeeds) {
  using Records = std::vector<std::string>;
  EXPECT_EQ(Records{}, records_of(""));
  EXPECT_EQ(Records{""}, records_of("\n"));
  EXPECT_EQ((Records{"a", "b", "c"}), records_of("a\r\nb\nc"));
  // The last record "c\r" has no LF after it, so its CR is kept.
  EXPECT_EQ((Records{"a\rb", "c\r"}), records_of("a\rb\nc\r"));  // a lone CR is a character
  // The explicit lengths keep the NUL inside both strings; NUL and tab pass through as ordinary
  // characters.
  EXPECT_EQ((Records{"", std::string("x\t\0y", 4)}), records_of(std::string("\r\nx\t\0y\n", 7)));
}

TEST(RecordReaderTest, LinesLongerThanTheReadBlock) {
  // Three million bytes are more than one read block, so the record has to be put together across
  // several reads.
  const std::string long_line(3'000'000, 'x');
  const auto records = records_of("ab\n" + long_line + "\r\ncd");
  ASSERT_EQ(3u, records.size());
  EXPECT_EQ(long_line, records[1]);
  EXPECT_EQ("cd", records[2]);
}

TEST(RecordReaderTest, ShortRecordsReadAsBlanks) {
  RecordSource in = reader_of("\n  1\n");
  std::array<char, 5> a{};
  std::array<char, 1> b{};
  std::array<char, 5> c{};
  std::array<char, 61> d{};
  const Layout layout = compile_layout("(A5,A1,A5,A61)");
  // The first record is empty, so all four fields, the 61-column one included, come out as blanks.
  read_records(in, layout, {a, b, c, d});
  EXPECT_EQ(std::string(5, ' '), str(a));
  EXPECT_EQ(std::string(61, ' '), str(d));
  read_records(in, layout, {a, b, c, d});
  // "  1" has only three columns; A5 takes them and blanks for the two columns past the end.
  EXPECT_EQ("  1  ", str(a));
}

TEST(RecordReaderTest, CharacterFieldsKeepTheLastOrFirstColumns) {
  std::array<char, 3> short_var{};
  std::array<char, 6> long_var{};
  read_in_memory("abcdef", compile_layout("(A5)"), {short_var});
  EXPECT_EQ("cde", str(short_var));  // w >= L: the last L of the w columns
  read_in_memory("abcdef", compile_layout("(A4)"), {long_var});
  EXPECT_EQ("abcd  ", str(long_var));  // w < L: then blanks
  std::array<char, 1> c1{}, c2{}, c3{}, c4{}, c5{};
  read_in_memory(" 12a ", compile_layout("(5A1)"), {c1, c2, c3, c4, c5});
  EXPECT_EQ(" 12a ", str(c1) + str(c2) + str(c3) + str(c4) + str(c5));
}

// Right-justifies text in width columns; text must be no longer than width.
std::string right(std::string_view text, std::size_t width) {
  return std::string(width - text.size(), ' ') + std::string(text);
}

TEST(RecordReaderTest, SlashReadsAFurtherRecord) {
  // line1 gives A8 "AGE     ", 2X, I2 "12", D20.12 "  0.123456789012D+03", A3 " nl" and four
  // right-justified F12.4 fields; line2 holds four 20-column D fields, the last only three
  // characters followed by blanks.
  const std::string line1 = "AGE       12  0.123456789012D+03 nl" + right("9.", 12) +
                            right("1.5", 12) + right("-0.25", 12) + right("75", 12);
  const std::string line2 = right("1.0", 20) + right("2.0D0", 20) + right("-3", 20) + "4e1";
  RecordSource in = reader_of(line1 + "\n" + line2 + "\nnext\n");
  std::array<char, 8> name{};
  std::array<char, 3> code{};
  std::int32_t group = 0;
  double beta = 0, unused = 0, t = 0, r1 = 0, r2 = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0;
  // The slash moves to line2 for the four D fields; "next" is never read, so record_number ends at
  // 2.
  read_records(in, compile_layout("(A8,2X,I2,D20.12,A3,4F12.4,/,4D20.12)"),
               {name, group, beta, code, unused, t, r1, r2, d1, d2, d3, d4});
  EXPECT_EQ("AGE     ", str(name));
  EXPECT_EQ(12, group);
  EXPECT_DOUBLE_EQ(123.456789012, beta);
  EXPECT_EQ(" nl", str(code));
  EXPECT_DOUBLE_EQ(9.0, unused);
  EXPECT_DOUBLE_EQ(1.5, t);
  EXPECT_DOUBLE_EQ(-0.25, r1);
  EXPECT_DOUBLE_EQ(0.0075, r2);  // no point: the last 4 digits are the fraction
  EXPECT_DOUBLE_EQ(1.0, d1);
  EXPECT_DOUBLE_EQ(2.0, d2);
  // "-3" has no point, so D20.12 takes its last 12 digits as fraction: -3 becomes -3e-12.
  EXPECT_DOUBLE_EQ(-0.000000000003, d3);
  EXPECT_DOUBLE_EQ(4e-11, d4);  // the implied point applies before the exponent
  EXPECT_EQ(2, in.record_number());
}

TEST(RecordReaderTest, ReversionReadsFurtherRecords) {
  RecordSource in = reader_of("  1  2\n  3  4\n  5\n");
  std::int32_t v[5] = {};
  // (2I3) takes two values a pass, so five targets need three passes; each reversion starts a new
  // record, and v[4] comes from "  5" in the third.
  read_records(in, compile_layout("(2I3)"), {v[0], v[1], v[2], v[3], v[4]});
  EXPECT_EQ(5, v[4]);
  EXPECT_EQ(3, in.record_number());
}

TEST(RecordReaderTest, EndOfInput) {
  RecordSource in = reader_of("x\n");
  std::array<char, 1> c{};
  const Layout layout = compile_layout("(A1)");
  EXPECT_EQ(ReadResult::done, read_records(in, layout, {c}, EndOfInput::allowed));
  // No record is left; with EndOfInput::allowed the call returns end_of_input instead of throwing.
  EXPECT_EQ(ReadResult::end_of_input, read_records(in, layout, {c}, EndOfInput::allowed));
  try {
    // Without allowed, the same missing record throws, and the diagnostic names record 2 as the
    // one required.
    read_records(in, layout, {c});
    FAIL();
  } catch (const FatalError& error) {
    EXPECT_EQ(Failure::end_of_file, error.kind());
    EXPECT_EQ("tabvar: end of file: standard input, record 2: a record is required",
              error.diagnostic("tabvar"));
  }
  // After a slash the end is fatal even where the caller allows it.
  RecordSource two = reader_of("x\n");
  EXPECT_THROW(read_records(two, compile_layout("(A1,/,A1)"), {c, c}, EndOfInput::allowed),
               FatalError);
}

TEST(RecordReaderTest, ConversionErrorNamesStreamRecordAndField) {
  RecordSource in = reader_of("  100    0\n  1x2\n", "file \"r1.dat\"");
  std::int32_t a = 0, b = 0;
  const Layout layout = compile_layout("(2I5)");
  read_records(in, layout, {a, b});
  EXPECT_EQ(100, a);
  try {
    // The second record's first I5 field "  1x2" is not an integer; the diagnostic quotes its
    // columns and the name given to reader_of.
    read_records(in, layout, {a, b});
    FAIL();
  } catch (const FatalError& error) {
    EXPECT_EQ(Failure::conversion, error.kind());
    EXPECT_EQ(100, a);  // untouched by the failed field
    EXPECT_EQ(
        "tabvar: conversion error: file \"r1.dat\", record 2: I5 cannot read the field: \"  1x2\"",
        error.diagnostic("tabvar"));
  }
}

TEST(RecordReaderTest, RewindStartsOver) {
  RecordSource in = reader_of("one\ntwo\n");
  ASSERT_TRUE(in.next_record());
  ASSERT_TRUE(in.next_record());
  // After the rewind the first record read is again "one", and the count restarts at 1.
  rewind_file(in);
  ASSERT_TRUE(in.next_record());
  EXPECT_EQ("one", in.record());
  EXPECT_EQ(1, in.record_number());
}

TEST(NamedFileTest, OpensExistingFilesOnly) {
  MemoryFileSystem files;
  files.add("defs.dat", "x\n");
  std::string name = "defs.dat";
  // Blanks pad the name to 100 characters; the file is still found and the stream name shows no
  // blanks.
  name.resize(100, ' ');
  auto file = open_by_name(files, name);
  ASSERT_TRUE(file->next_record());
  EXPECT_EQ("file \"defs.dat\"", file->stream_name());
  // close_file also resets the pointer to null.
  close_file(file);
  EXPECT_EQ(nullptr, file);

  try {
    open_by_name(files, "missing.dat");
    FAIL();
  } catch (const FatalError& error) {
    EXPECT_EQ(Failure::open, error.kind());
    EXPECT_EQ("tabvar: cannot open file: file \"missing.dat\": No such file or directory",
              error.diagnostic("tabvar"));
  }
  // A name made only of blanks is refused.
  EXPECT_THROW(open_by_name(files, std::string(100, ' ')), FatalError);

  DiskFileSystem disk;
  // "/" is a directory and cannot be opened as a record file.
  EXPECT_THROW(open_by_name(disk, "/"), FatalError);
  EXPECT_THROW(open_by_name(disk, "/nonexistent/file"), FatalError);
}

}  // namespace
}  // namespace record_io
