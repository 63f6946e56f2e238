// The reader's block handling: records must not depend on how the source
// hands its bytes over, and character fields past a record's end must be
// blanks whatever the record's length and wherever it lies in the buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "record_io/record_reader.h"
#include "tests/record_io/dribble_source.h"

namespace record_io {
namespace {

using record_io_test::DribbleSource;

// The records of `text` by the definition: split at each LF, a CR right
// before the LF dropped, a last line without LF still a record.
std::vector<std::string> expected_records(const std::string& text) {
  std::vector<std::string> records;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string record = text.substr(start, end - start);
    if (end < text.size() && !record.empty() && record.back() == '\r') record.pop_back();
    records.push_back(record);
    start = end + 1;
  }
  return records;
}

std::vector<std::string> read_all(std::unique_ptr<ByteSource> source) {
  RecordSource in(std::move(source), "standard input");
  std::vector<std::string> records;
  while (in.next_record()) records.emplace_back(in.record());
  EXPECT_EQ(static_cast<long>(records.size()), in.record_number());
  return records;
}

// Lines of every length from 0 to 300, some with CR LF, a CR alone inside
// one, a few of `long_length`, and no LF after the last.
std::string varied_text(std::uint32_t seed, std::size_t long_length) {
  std::mt19937 random(seed);
  std::string text;
  for (int line = 0; line < 400; ++line) {
    if (line % 97 == 0) {
      text.append(long_length, 'L');
    } else {
      for (std::size_t i = random() % 301; i > 0; --i)
        text += static_cast<char>('a' + random() % 26);
    }
    if (line % 7 == 0) text += '\r';
    if (line % 11 == 0) text += "\rx";
    text += '\n';
  }
  text += "last line";
  return text;
}

TEST(RecordReaderBlocksTest, RecordsDoNotDependOnHowBytesArrive) {
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    // Lines longer than the largest read block, all delivered at once.
    const std::string huge = varied_text(seed, 300'000);
    EXPECT_EQ(expected_records(huge), read_all(std::make_unique<MemorySource>(huge))) << seed;
    // Lines longer than the first block, in pieces of every size.
    const std::string text = varied_text(seed, 5'000);
    const auto expected = expected_records(text);
    for (const std::size_t longest : {1u, 7u, 63u, 64u, 65u, 5000u}) {
      EXPECT_EQ(expected, read_all(std::make_unique<DribbleSource>(text, longest, seed)))
          << seed << " " << longest;
    }
  }
}

// A source that announces a size, right or wrong: the size only chooses
// the first read, never what the records are.
class HintedSource : public ByteSource {
 public:
  HintedSource(std::string bytes, std::size_t hint) : bytes_(std::move(bytes)), hint_(hint) {}
  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min(size, bytes_.size() - position_);
    std::copy_n(bytes_.data() + position_, count, buffer);
    position_ += count;
    return count;
  }
  std::size_t size_hint() const override { return hint_; }
  void rewind() override { position_ = 0; }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
  std::size_t hint_;
};

TEST(RecordReaderBlocksTest, RecordsDoNotDependOnTheSizeTheSourceAnnounces) {
  const std::string text = varied_text(4, 5'000);
  const auto expected = expected_records(text);
  for (const std::size_t hint :
       {text.size(), text.size() - 1, text.size() + 1, std::size_t{1}, std::size_t{4095},
        std::size_t{4096}, text.size() / 3, text.size() * 5, std::size_t{1} << 40}) {
    EXPECT_EQ(expected, read_all(std::make_unique<HintedSource>(text, hint))) << hint;
  }
}

TEST(RecordReaderBlocksTest, LineFeedsAtChunkAndBlockEdges) {
  // Lines that end exactly at, just before and just after the 64-byte and
  // 4096-byte marks, empty lines among them.
  for (const std::size_t length : {0u, 62u, 63u, 64u, 65u, 127u, 4094u, 4095u, 4096u, 4097u}) {
    std::string text;
    for (int i = 0; i < 5; ++i) text += std::string(length, 'x') + "\n\n";
    EXPECT_EQ(expected_records(text), read_all(std::make_unique<MemorySource>(text))) << length;
  }
}

template <std::size_t N>
std::string str(const std::array<char, N>& text) {
  return std::string(text.data(), N);
}

// Aw of w columns from `column` into L bytes, by the rule: blanks past the
// record's end; w >= L keeps the last L of the w columns; w < L the w
// columns, then blanks.
std::string expected_field(const std::string& record, std::size_t column, std::size_t w,
                           std::size_t length) {
  std::string columns = column < record.size() ? record.substr(column, w) : "";
  columns.resize(w, ' ');
  if (w >= length) return columns.substr(w - length);
  return columns + std::string(length - w, ' ');
}

// The four fields of numtab's source line, adjacent in memory: one run.
struct Line {
  std::array<char, 5> label{};
  std::array<char, 1> continuation{};
  std::array<char, 5> head{};
  std::array<char, 61> rest{};
};

TEST(RecordReaderBlocksTest, FieldsPastTheRecordEndAreBlanksAtEveryLength) {
  // Every record length 0 to 80, behind lines of other lengths so that
  // records fall at every offset of the buffer.
  std::string text;
  std::vector<std::string> records;
  for (std::size_t length = 0; length <= 80; ++length) {
    std::string record;
    for (std::size_t i = 0; i < length; ++i) record += static_cast<char>('0' + i % 10);
    records.push_back(record);
    records.push_back(std::string(length % 13, '#'));
  }
  for (const std::string& record : records) text += record + "\n";

  const Layout line_layout = compile_layout("(A5,A1,A5,A61)");
  const Layout narrow_wide = compile_layout("(A3,2X,A7,A2)");
  RecordSource runs(std::make_unique<MemorySource>(text), "standard input");
  RecordSource fields(std::make_unique<MemorySource>(text), "standard input");
  RecordSource prepared_in(std::make_unique<MemorySource>(text), "standard input");
  Line line;
  const std::array<Target, 4> line_targets{line.label, line.continuation, line.head, line.rest};
  const PreparedRead prepared(line_layout, line_targets);
  std::array<char, 5> a{}, b{}, c{};
  for (const std::string& record : records) {
    SCOPED_TRACE(record.size());
    ASSERT_EQ(ReadResult::done, read_records(runs, line_layout, line_targets));
    EXPECT_EQ(expected_field(record, 0, 5, 5), str(line.label));
    EXPECT_EQ(expected_field(record, 5, 1, 1), str(line.continuation));
    EXPECT_EQ(expected_field(record, 6, 5, 5), str(line.head));
    EXPECT_EQ(expected_field(record, 11, 61, 61), str(line.rest));

    line = Line{};
    ASSERT_EQ(ReadResult::done, read_records(prepared_in, prepared, EndOfInput::allowed));
    EXPECT_EQ(expected_field(record, 11, 61, 61), str(line.rest));
    EXPECT_EQ(expected_field(record, 0, 5, 5), str(line.label));

    // Widths other than the variable's length, each field on its own.
    ASSERT_EQ(ReadResult::done, read_records(fields, narrow_wide, {a, b, c}));
    EXPECT_EQ(expected_field(record, 0, 3, 5), str(a));
    EXPECT_EQ(expected_field(record, 5, 7, 5), str(b));
    EXPECT_EQ(expected_field(record, 12, 2, 5), str(c));

    read_in_memory(record, narrow_wide, {a, b, c});
    EXPECT_EQ(expected_field(record, 5, 7, 5), str(b));
    Line memory_line;
    read_in_memory(
        record, line_layout,
        {memory_line.label, memory_line.continuation, memory_line.head, memory_line.rest});
    EXPECT_EQ(expected_field(record, 11, 61, 61), str(memory_line.rest));
  }
  EXPECT_EQ(ReadResult::end_of_input, read_records(prepared_in, prepared, EndOfInput::allowed));
}

TEST(RecordReaderBlocksTest, WideFieldOfAFurtherRecordStaysInTheBuffer) {
  // The second record starts two bytes further into the buffer than the
  // first: a field read from it may reach two bytes less far past its end.
  // (Under AddressSanitizer a read past the buffer fails this test.)
  for (const std::size_t width : {4094u, 4095u, 5118u, 5119u, 5120u, 6000u}) {
    RecordSource in(std::make_unique<MemorySource>("a\nbcd\n"), "standard input");
    std::array<char, 1> first{};
    std::string wide(width, '?');
    read_records(in, compile_layout("(A1,/,A" + std::to_string(width) + ")"),
                 {first, std::span<char>(wide)});
    EXPECT_EQ("bcd" + std::string(width - 3, ' '), wide) << width;
  }
}

TEST(RecordReaderBlocksTest, PreparedReadReadsAsTheOperationDoes) {
  const std::string text = "AGE        3   1.5 -0.25\nx\n  7\n";
  std::array<char, 8> name{};
  std::int32_t group = 0;
  double first = 0, second = 0;
  const Layout layout = compile_layout("(A8,2X,I2,2F6.2)");
  const std::array<Target, 4> targets{name, group, first, second};

  RecordSource in(std::make_unique<MemorySource>(text), "standard input");
  const PreparedRead prepared(layout, targets);
  ASSERT_EQ(ReadResult::done, read_records(in, prepared));
  EXPECT_EQ("AGE     ", str(name));
  EXPECT_EQ(3, group);
  EXPECT_DOUBLE_EQ(1.5, first);
  EXPECT_DOUBLE_EQ(-0.25, second);

  // Fewer variables than fields: the operation ends at the next field.
  const PreparedRead name_only(layout, std::span<const Target>(targets.data(), 1));
  ASSERT_EQ(ReadResult::done, read_records(in, name_only));
  EXPECT_EQ("x       ", str(name));
  EXPECT_EQ(2, in.record_number());

  // A variable of the wrong kind is refused when read, as by the operation.
  std::int32_t number = 0;
  const PreparedRead mismatch(compile_layout("(A3)"), std::array<Target, 1>{number});
  EXPECT_THROW(read_records(in, mismatch), FatalError);

  // More variables than one pass takes: reversion reads further records.
  RecordSource again(std::make_unique<MemorySource>("  1  2\n  3\n"), "standard input");
  std::int32_t v[3] = {};
  const PreparedRead reverting(compile_layout("(2I3)"), std::array<Target, 3>{v[0], v[1], v[2]});
  ASSERT_EQ(ReadResult::done, read_records(again, reverting));
  EXPECT_EQ(3, v[2]);
  EXPECT_EQ(ReadResult::end_of_input, read_records(again, reverting, EndOfInput::allowed));
}

TEST(RecordReaderBlocksTest, SlashesAreReadEvenWithoutVariables) {
  // "(/)" with no variable still ends one record and reads the next.
  RecordSource in(std::make_unique<MemorySource>("a\nb\nc\n"), "standard input");
  read_records(in, compile_layout("(/)"), {});
  EXPECT_EQ(2, in.record_number());
  read_records(in, compile_layout("(A1)"), {});
  EXPECT_EQ(3, in.record_number());
}

}  // namespace
}  // namespace record_io
