/*
 * Checks the exact bytes that write_records and write_in_memory produce. written compiles a
 * layout, writes the values through a RecordWriter into a StringSink and flushes, so every record
 * appears ending in CR LF; in_memory writes into a buffer of fixed length first filled with '?'.
 * failure_of runs an action and returns the kind of FatalError it throws, failing the test when
 * nothing is thrown. Together they cover slashes, the stop at the first data descriptor lacking a
 * value, reversion, positioning, character fields, quoted literals and errors.
 */
#include "record_io/record_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"

namespace record_io {
namespace {

std::string written(std::string_view layout, std::span<const Value> values) {
  StringSink sink;
  RecordWriter out(sink);
  write_records(out, compile_layout(layout), values);
  out.flush();
  return sink.bytes();
}

std::string written(std::string_view layout, std::initializer_list<Value> values = {}) {
  return written(layout, std::span<const Value>(values.begin(), values.size()));
}

std::string in_memory(std::size_t length, std::string_view layout,
                      std::initializer_list<Value> values) {
  std::string buffer(length, '?');
  write_in_memory(buffer, compile_layout(layout), values);
  return buffer;
}

Failure failure_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& error) {
    return error.kind();
  }
  ADD_FAILURE() << "no fatal error";
  return Failure::limit;
}

TEST(RecordWriterTest, SlashesAndEmptyRecords) {
  // Three slashes end three empty records, and the record after the last slash is written too:
  // four CR LF pairs.
  EXPECT_EQ("\r\n\r\n\r\n\r\n", written("(/,/,/)"));
  EXPECT_EQ("\r\n" + std::string(70, '=') + "\r\n\r\n", written("(/,70('='),/)"));
  EXPECT_EQ("\r\nNUMBER OF LABELS USED    :    3\r\n\r\n",
            written("(/,'NUMBER OF LABELS USED    :',I5,/)", {3}));
  // A slash may be followed directly by 1x without a comma.
  EXPECT_EQ("\r\n " + std::string(147, '=') + "\r\n", written("(/1x,147('='))"));
  // An empty layout still writes one empty record.
  EXPECT_EQ("\r\n", written("()"));
}

TEST(RecordWriterTest, OperationEndsAtFirstDataDescriptorWithoutValue) {
  // Three of ten D10.2 fields: the record ends after the third, at column 78.
  const std::string out = written("(/,1X,'Mean of observed Y',T49,10D10.2)", {1.0, 2.0, 3.0});
  EXPECT_EQ("\r\n " + std::string("Mean of observed Y") + std::string(29, ' ') +
                "  0.10D+01  0.20D+01  0.30D+01\r\n",
            out);
  // Two values of a description row: the record ends after the A8 field.
  const std::string desc(35, 'd');
  // A35 and A8 take the two values; 10A10 finds none, so the record ends after NAME.
  const std::string row = written("(/,3X,A35,2X,A8,10A10)", {std::string_view(desc), "NAME    "});
  EXPECT_EQ("\r\n   " + std::string(35, 'd') + "  NAME    \r\n", row);
  // Literals after the last value are still written, up to the next data item.
  EXPECT_EQ("  7 end\r\n", written("(I3,' end',I3,' never')", {7}));
}

TEST(RecordWriterTest, ReversionToLastOuterGroupOrToTheStart) {
  const std::vector<Value> five = {1, 2, 3, 4, 5};
  // Reversion goes back to 2(I3), the last outer group, so 'A' is written once, while 'Z' closes
  // each full pass; the third record ends after 5.
  EXPECT_EQ("A  1  2Z\r\n  3  4Z\r\n  5\r\n", written("('A',2(I3),'Z')", five));
  EXPECT_EQ("  1  2\r\n  3  4\r\n  5\r\n", written("(2I3)", five));
  // The last group of the outer list, not a nested one.
  EXPECT_EQ("<  1[  2]>\r\n  3[  4]>\r\n", written("('<',(I3,('[',I3,']')),'>')", {1, 2, 3, 4}));

  // 23 values make two records of ten and one of three; A7 right-justifies each five-character
  // value after two blanks.
  std::vector<Value> labels(23, Value("12345"));
  const std::string cell = "  12345";
  std::string ten;
  for (int i = 0; i < 10; ++i) ten += cell;
  EXPECT_EQ(ten + "\r\n" + ten + "\r\n" + cell + cell + cell + "\r\n", written("(10A7)", labels));
  // With exactly ten values one record is written, with no empty record after it.
  labels.resize(10, Value("12345"));
  EXPECT_EQ(ten + "\r\n", written("(10A7)", labels));
}

TEST(RecordWriterTest, PositioningWritesNothingAndTabOverwrites) {
  // Skipping with X or T past the last character leaves no trailing blanks.
  EXPECT_EQ("abc\r\n", written("(A3,5X)", {"abc"}));
  EXPECT_EQ("abc\r\n", written("(A3,T60)", {"abc"}));
  // T2 moves back to column 2, and 'X' overwrites the 'b' already written.
  EXPECT_EQ("aXcdef\r\n", written("('abcdef',T2,'X')"));
  EXPECT_EQ("     x\r\n", written("(5X,'x')"));
  // Columns skipped by T6 and never written afterwards come out as blanks.
  EXPECT_EQ("x    y\r\n", written("(T6,'y',T1,'x')"));
}

TEST(RecordWriterTest, CharacterFields) {
  EXPECT_EQ("  abcde\r\n", written("(A7)", {"abcde"}));
  // Unlike reading, a narrower field keeps the first columns of the value.
  EXPECT_EQ("abc\r\n", written("(A3)", {"abcde"}));
  EXPECT_EQ("ab  \r\n", written("(A4)", {"ab  "}));  // trailing blanks are characters
  EXPECT_EQ(" AGE     ab\r\n", written("(1x,a8, 2a1)", {"AGE     ", "a", "b"}));
}

TEST(RecordWriterTest, LiteralsWithDoubledQuotes) {
  EXPECT_EQ(" d'observations\r\n", written("(1X,'d''observations')"));
  EXPECT_EQ(" ---\r\n", written("(1x, 3(\"-\"))"));
  EXPECT_EQ("a\"b\r\n", written("(\"a\"\"b\")"));
}

TEST(RecordWriterTest, InMemoryRecord) {
  EXPECT_EQ("   LAM 12 ", in_memory(10, "('   LAM ',I2)", {12}));
  EXPECT_EQ("    LAM 3 ", in_memory(10, "('    LAM ',I1)", {3}));
  // I3 writes 147 or " 57", building layout text; the columns after it are blanks up to the buffer
  // length.
  EXPECT_EQ("(/1x,147('='))      ", in_memory(20, "('(/1x,',I3,'(''=''))')", {147}));
  EXPECT_EQ("(/1x, 57('='))      ", in_memory(20, "('(/1x,',I3,'(''=''))')", {57}));
  // With no value the operation ends at A3, and the whole buffer is still blanked.
  EXPECT_EQ("          ", in_memory(10, "(A3)", {}));
}

TEST(RecordWriterTest, InMemoryOverflowIsFatal) {
  EXPECT_EQ(Failure::record_overflow, failure_of([] { in_memory(4, "(A5)", {"abcde"}); }));
  // T9 followed by 'ab' reaches column 10 of a 9-column buffer.
  EXPECT_EQ(Failure::record_overflow, failure_of([] { in_memory(9, "(T9,'ab')", {}); }));
  EXPECT_EQ(Failure::record_overflow, failure_of([] { in_memory(10, "(I3,/)", {1}); }));
  // The second value needs reversion into a new record, which the single buffer cannot hold.
  EXPECT_EQ(Failure::record_overflow, failure_of([] { in_memory(10, "(I3)", {1, 2}); }));
}

TEST(RecordWriterTest, ValuesThatNoPassCanTakeAreALayoutError) {
  // No data descriptor can take a value, so no pass ever uses it.
  EXPECT_EQ(Failure::layout, failure_of([] { written("('x')", {1}); }));
  EXPECT_EQ(Failure::layout, failure_of([] { written("(I3,2('x'))", {1, 2}); }));
  EXPECT_EQ(Failure::layout, failure_of([] { written("(I3)", {1.5}); }));
}

TEST(RecordWriterTest, RefusedWriteIsFatalAndKeepsEarlierBlocks) {
  // A sink created with 6 keeps the first record's six bytes; the second flush is refused with
  // Failure::write, and the bytes already written stay.
  StringSink sink(6);
  RecordWriter out(sink);
  write_records(out, compile_layout("(A4)"), {"abcd"});
  out.flush();
  write_records(out, compile_layout("(A4)"), {"efgh"});
  EXPECT_EQ(Failure::write, failure_of([&] { out.flush(); }));
  EXPECT_EQ("abcd\r\n", sink.bytes());
}

}  // namespace
}  // namespace record_io
