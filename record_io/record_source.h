// A sequential source of records: standard input or a named file, read
// in large blocks and cut into lines.
//
//   RecordSource in(std::make_unique<FdSource>(0, "standard input"), "standard input");
//   while (in.next_record()) use(in.record_number(), in.record());
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "record_io/streams.h"

namespace record_io {

namespace detail {
struct RecordSourceAccess;
}

// A record is the bytes of a line without its LF; a CR right before the
// LF is dropped; a last line without LF is still a record.
class RecordSource {
 public:
  RecordSource(std::unique_ptr<ByteSource> source, std::string stream_name);

  // Reads the next record; false at end of input.
  bool next_record() {
    if (next_line_feed_ == line_feed_count_) return next_record_past_batch();
    take_line(next_line_feed_++);
    return true;
  }
  // The current record; valid until the next call of next_record or rewind.
  std::string_view record() const { return record_; }
  // Whether the current record holds a control byte: one below 0x20 other
  // than CR (a tab is one), or 0x7F. Found while looking for line feeds,
  // so that checking every record's bytes costs nothing for clean text.
  bool record_has_control_bytes() const { return record_controls_; }
  // Whether control bytes are looked for in the input not yet scanned (at
  // first they are). A reader that never asks record_has_control_bytes()
  // turns it off, and the scan looks for line feeds alone; the records
  // of input scanned so then tell of no control byte.
  void look_for_control_bytes(bool wanted) { controls_wanted_ = wanted; }
  // Columns 1-16 of the current record, with blanks for the columns past
  // its end, as two words (first column in the low byte of `first`). For
  // readers that test the same few columns of every line: one load from
  // the buffer, whose bytes stay readable past every record, and a mask,
  // with no test of the record's length. Valid after next_record gave true.
  struct Head {
    std::uint64_t first;   // columns 1-8
    std::uint64_t second;  // columns 9-16
  };
  Head record_head() const {
    Head head{word_at(record_.data()), word_at(record_.data() + 8)};
    if (record_.size() < sizeof head) [[unlikely]] {
      head.first = blank_past(head.first, record_.size());
      head.second = blank_past(head.second, record_.size() > 8 ? record_.size() - 8 : 0);
    }
    return head;
  }
  // Number of records read so far (the current record's number).
  long record_number() const { return record_number_; }
  const std::string& stream_name() const { return stream_name_; }
  // The next record read is the first one again.
  void rewind();

 private:
  friend struct detail::RecordSourceAccess;
  using ChunkScan = void (*)(const char* bytes, std::size_t chunks, std::uint64_t* line_feeds,
                             std::uint64_t* controls);
  static constexpr std::size_t kChunk = 64;  // bytes per bit mask of the scan
  static constexpr std::size_t kBatch = 64;  // chunks scanned per call of the scan

  // Eight bytes, the first in the low byte whatever the machine's order.
  static std::uint64_t word_at(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
  }
  // `word` with blanks for its bytes from `kept` on.
  static std::uint64_t blank_past(std::uint64_t word, std::size_t kept) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020;
    if (kept >= sizeof word) return word;
    const std::uint64_t mask = (std::uint64_t{1} << (8 * kept)) - 1;
    return (word & mask) | (kBlanks & ~mask);
  }
  // The record that ends at the batch's line feed number `index`. Kept
  // inline: it is all that most records cost.
  void take_line(std::size_t index) {
    const std::size_t line_feed = batch_at_ + line_feeds_[index];
    record_controls_ = false;
    if (batch_has_controls_ || controls_passed_) [[unlikely]] {
      record_controls_ =
          controls_passed_ || ((control_lines_[index / 64] >> (index % 64)) & 1) != 0;
      controls_passed_ = false;
    }
    const char* begin = buffer_.data() + start_;
    std::size_t length = line_feed - start_;
    if (length > 0 && begin[length - 1] == '\r') --length;
    record_ = std::string_view(begin, length);
    start_ = line_feed + 1;
    ++record_number_;
  }
  // Marks the lines of the batch that hold its control bytes.
  void mark_control_lines(const std::array<std::uint64_t, kBatch>& controls, std::size_t chunks);
  bool next_record_past_batch();
  // Scans the next batch of chunks, reading more input when every byte
  // read has been looked at; false at end of input.
  bool scan_batch();
  bool fill();
  // The bytes after the last line feed, at end of input.
  bool last_record();
  std::size_t capacity() const;

  std::unique_ptr<ByteSource> source_;
  std::string stream_name_;
  ChunkScan scan_;
  // Bytes read and not yet consumed are [start_, end_); readable slack
  // follows the capacity, so that chunks are scanned whole.
  std::vector<char> buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  std::size_t block_;  // bytes the next read asks for, at least
  // The scanned batch covers [batch_at_, scanned_): the offsets of its
  // line feeds from batch_at_ and the next one to take; when it holds
  // control bytes, which of the lines ending at those line feeds hold
  // some (bit k: the line ending at line feed k), and whether the bytes
  // after its last line feed do.
  std::array<std::uint32_t, kBatch * kChunk> line_feeds_{};
  std::size_t line_feed_count_ = 0;
  std::size_t next_line_feed_ = 0;
  bool batch_has_controls_ = false;
  std::array<std::uint64_t, kBatch * kChunk / 64> control_lines_{};
  bool controls_after_last_line_ = false;
  std::size_t batch_at_ = 0;
  std::size_t scanned_ = 0;
  bool controls_passed_ = false;  // in the current record's bytes before batch_at_
  bool controls_wanted_ = true;
  bool at_eof_ = false;
  std::string_view record_;
  bool record_controls_ = false;
  long record_number_ = 0;
};

}  // namespace record_io
