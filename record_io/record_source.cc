#include "record_io/record_source.h"

#include <algorithm>
#include <cstring>

#include "record_io/detail/byte_scan.h"
#include "record_io/detail/record_source_access.h"

namespace record_io {

namespace {

// Reads start with one page and double while the source keeps filling
// whole blocks, up to kReadBlock: large enough that a system call is rare,
// small enough that the block stays in the processor's cache while its
// lines are read. A small file (tabvar opens a dozen) never costs the
// clearing and page faults of a large buffer.
inline constexpr std::size_t kFirstBlock = 1 << 12;
inline constexpr std::size_t kReadBlock = 1 << 18;
inline constexpr std::size_t kChunk = detail::kScanChunk;

}  // namespace

RecordSource::RecordSource(std::unique_ptr<ByteSource> source, std::string stream_name)
    : source_(std::move(source)),
      stream_name_(std::move(stream_name)),
      scan_(detail::fastest_scan()),
      buffer_(kFirstBlock + detail::kSourceSlack),
      block_(kFirstBlock) {}

std::size_t RecordSource::capacity() const {
  return buffer_.size() - detail::kSourceSlack;
}

bool RecordSource::fill() {
  if (at_eof_) return false;
  // Keep the unconsumed bytes, at the front, and make room for a block.
  if (start_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    scanned_ -= start_;
    start_ = 0;
  }
  if (capacity() - end_ < block_) buffer_.resize(end_ + block_ + detail::kSourceSlack);
  const std::size_t room = capacity() - end_;
  const std::size_t got = source_->read(buffer_.data() + end_, room);
  if (got == 0) {
    at_eof_ = true;
    return false;
  }
  if (got == room && block_ < kReadBlock) block_ *= 2;
  end_ += got;
  return true;
}

bool RecordSource::scan_batch() {
  if (scanned_ == end_ && !fill()) return false;
  const std::size_t chunks = std::min(kBatch, (end_ - scanned_ + kChunk - 1) / kChunk);
  // The last chunk may run past end_ into the slack; its bits there go.
  scan_(buffer_.data() + scanned_, chunks, batch_line_feeds_.data(), batch_controls_.data());
  const std::size_t last = scanned_ + (chunks - 1) * kChunk;
  const std::size_t valid = end_ - last;
  if (valid < kChunk) {
    const std::uint64_t kept = (std::uint64_t{1} << valid) - 1;
    batch_line_feeds_[chunks - 1] &= kept;
    batch_controls_[chunks - 1] &= kept;
  }
  batch_at_ = scanned_;
  batch_size_ = chunks;
  scanned_ = std::min(last + kChunk, end_);
  chunk_ = 0;
  chunk_at_ = batch_at_;
  line_feeds_ = batch_line_feeds_[0];
  controls_ = batch_controls_[0];
  return true;
}

bool RecordSource::next_chunk() {
  // What is left of this chunk belongs to the current record.
  controls_passed_ |= controls_ != 0;
  if (++chunk_ < batch_size_) {
    chunk_at_ += kChunk;
    line_feeds_ = batch_line_feeds_[chunk_];
    controls_ = batch_controls_[chunk_];
    return true;
  }
  return scan_batch();
}

bool RecordSource::next_record_past_chunk() {
  while (line_feeds_ == 0) {
    if (!next_chunk()) return last_record();
  }
  take_line();
  return true;
}

bool RecordSource::last_record() {
  record_controls_ = controls_passed_;
  controls_passed_ = false;
  controls_ = 0;
  if (end_ == start_) {
    record_ = {};
    return false;
  }
  // A last line without a line feed is still a record.
  record_ = std::string_view(buffer_.data() + start_, end_ - start_);
  start_ = scanned_ = end_;
  ++record_number_;
  return true;
}

void RecordSource::rewind() {
  source_->rewind();
  start_ = end_ = scanned_ = batch_at_ = batch_size_ = chunk_ = chunk_at_ = 0;
  line_feeds_ = controls_ = 0;
  controls_passed_ = record_controls_ = at_eof_ = false;
  record_ = {};
  record_number_ = 0;
}

}  // namespace record_io
