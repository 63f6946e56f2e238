// A sequential source of records: standard input or a named file, read
// in large blocks and cut into lines.
//
//   RecordSource in(std::make_unique<FdSource>(0, "standard input"), "standard input");
//   while (in.next_record()) use(in.record_number(), in.record());
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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
    if (line_feeds_ == 0) return next_record_past_chunk();
    take_line();
    return true;
  }
  // The current record; valid until the next call of next_record or rewind.
  std::string_view record() const { return record_; }
  // Whether the current record holds a control byte: one below 0x20 other
  // than CR (a tab is one), or 0x7F. Found while looking for line feeds,
  // so that checking every record's bytes costs nothing for clean text.
  bool record_has_control_bytes() const { return record_controls_; }
  // Number of records read so far (the current record's number).
  long record_number() const { return record_number_; }
  const std::string& stream_name() const { return stream_name_; }
  // The next record read is the first one again.
  void rewind();

 private:
  friend struct detail::RecordSourceAccess;
  using ChunkScan = void (*)(const char* bytes, std::size_t chunks, std::uint64_t* line_feeds,
                             std::uint64_t* controls);
  static constexpr std::size_t kBatch = 64;  // chunks of 64 bytes scanned per call

  // The record up to the first line feed left in the current chunk; kept
  // inline, as most records end in the chunk where they start.
  void take_line() {
    // The bits up to and including the line feed are this record's.
    const std::uint64_t through = line_feeds_ ^ (line_feeds_ - 1);
    const std::size_t line_feed = chunk_at_ + static_cast<std::size_t>(__builtin_ctzll(line_feeds_));
    record_controls_ = controls_passed_ || (controls_ & through) != 0;
    controls_ &= ~through;
    line_feeds_ &= line_feeds_ - 1;
    controls_passed_ = false;
    const char* begin = buffer_.data() + start_;
    std::size_t length = line_feed - start_;
    if (length > 0 && begin[length - 1] == '\r') --length;
    record_ = std::string_view(begin, length);
    start_ = line_feed + 1;
    ++record_number_;
  }
  bool next_record_past_chunk();
  bool fill();
  // Scans the next batch of chunks, reading more input when every byte
  // read has been looked at; false at end of input.
  bool scan_batch();
  // Moves to the next scanned chunk; false at end of input.
  bool next_chunk();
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
  // The scanned batch: batch_size_ chunks, the first at batch_at_, bits
  // past end_ cleared. chunk_ is the one being consumed; of its bits,
  // line_feeds_ and controls_ keep those not yet consumed. Bytes before
  // scanned_ have been looked at.
  std::array<std::uint64_t, kBatch> batch_line_feeds_{};
  std::array<std::uint64_t, kBatch> batch_controls_{};
  std::size_t batch_at_ = 0;
  std::size_t batch_size_ = 0;
  std::size_t chunk_ = 0;
  std::size_t chunk_at_ = 0;  // the buffer offset of chunk chunk_
  std::uint64_t line_feeds_ = 0;
  std::uint64_t controls_ = 0;
  std::size_t scanned_ = 0;
  bool controls_passed_ = false;  // in chunks of the current record already passed
  bool at_eof_ = false;
  std::string_view record_;
  bool record_controls_ = false;
  long record_number_ = 0;
};

}  // namespace record_io
