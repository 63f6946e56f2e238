#include "record_io/record_source.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "record_io/detail/byte_scan.h"
#include "record_io/detail/record_source_access.h"

namespace record_io {

namespace {

// Reads start with one page and double while the source keeps filling
// whole blocks, up to kReadBlock: large enough that a system call is rare,
// small enough that the block stays in the processor's cache while its
// lines are read. A small file (tabvar opens a dozen) never costs the
// clearing and page faults of a large buffer, nor, when its size is
// known, the copies of a growing one.
inline constexpr std::size_t kFirstBlock = 1 << 12;
inline constexpr std::size_t kReadBlock = 1 << 18;

// A source that knows its size is read in one block when it fits one:
// a page more than the size, rounded to pages, so that the read that
// finds the end does not grow the buffer first.
std::size_t first_block(const ByteSource& source) {
  const std::size_t expected = source.size_hint();
  if (expected == 0) return kFirstBlock;
  return std::min((expected + kFirstBlock) & ~(kFirstBlock - 1), kReadBlock);
}

}  // namespace

RecordSource::RecordSource(std::unique_ptr<ByteSource> source, std::string stream_name)
    : source_(std::move(source)),
      stream_name_(std::move(stream_name)),
      scan_(detail::fastest_scan()),
      buffer_(first_block(*source_) + detail::kSourceSlack),
      block_(buffer_.size() - detail::kSourceSlack) {
  static_assert(kChunk == detail::kScanChunk);
  static_assert(detail::kSourceSlack >= sizeof(Head), "record_head reads past the record");
}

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
  std::array<std::uint64_t, kBatch> line_feed_bits;
  std::array<std::uint64_t, kBatch> controls;
  scan_(buffer_.data() + scanned_, chunks, line_feed_bits.data(),
        controls_wanted_ ? controls.data() : nullptr);
  if (!controls_wanted_) std::fill_n(controls.begin(), chunks, std::uint64_t{0});
  // The last chunk may run past end_ into the slack; its bits there go.
  const std::size_t valid = end_ - (scanned_ + (chunks - 1) * kChunk);
  if (valid < kChunk) {
    const std::uint64_t kept = (std::uint64_t{1} << valid) - 1;
    line_feed_bits[chunks - 1] &= kept;
    controls[chunks - 1] &= kept;
  }
  // The line feeds' offsets, all at once: a tight loop that the
  // processor runs far faster than one test per record would.
  std::size_t count = 0;
  std::uint64_t any_controls = 0;
  for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
    any_controls |= controls[chunk];
    const auto base = static_cast<std::uint32_t>(chunk * kChunk);
    for (std::uint64_t bits = line_feed_bits[chunk]; bits != 0; bits &= bits - 1) {
      line_feeds_[count++] = base + static_cast<std::uint32_t>(std::countr_zero(bits));
    }
  }
  line_feed_count_ = count;
  next_line_feed_ = 0;
  batch_has_controls_ = any_controls != 0;
  if (batch_has_controls_) mark_control_lines(controls, chunks);
  batch_at_ = scanned_;
  scanned_ = std::min(scanned_ + chunks * kChunk, end_);
  return true;
}

void RecordSource::mark_control_lines(const std::array<std::uint64_t, kBatch>& controls,
                                      std::size_t chunks) {
  // Control bytes are rare: each is placed among the line feeds by a
  // binary search, and marks the line it belongs to.
  control_lines_.fill(0);
  controls_after_last_line_ = false;
  const auto first = line_feeds_.begin();
  const auto last = first + static_cast<std::ptrdiff_t>(line_feed_count_);
  for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
    for (std::uint64_t bits = controls[chunk]; bits != 0; bits &= bits - 1) {
      const auto offset = static_cast<std::uint32_t>(
          chunk * kChunk + static_cast<std::size_t>(std::countr_zero(bits)));
      const auto line = static_cast<std::size_t>(std::upper_bound(first, last, offset) - first);
      if (line == line_feed_count_) {
        controls_after_last_line_ = true;
      } else {
        control_lines_[line / 64] |= std::uint64_t{1} << (line % 64);
      }
    }
  }
}

bool RecordSource::next_record_past_batch() {
  for (;;) {
    // The rest of this batch belongs to the current record.
    if (batch_has_controls_ && controls_after_last_line_) controls_passed_ = true;
    if (!scan_batch()) return last_record();
    if (line_feed_count_ > 0) {
      take_line(next_line_feed_++);
      return true;
    }
  }
}

bool RecordSource::last_record() {
  record_controls_ = controls_passed_;
  controls_passed_ = false;
  batch_has_controls_ = false;
  if (end_ == start_) {
    record_ = {};
    record_controls_ = false;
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
  start_ = end_ = scanned_ = batch_at_ = line_feed_count_ = next_line_feed_ = 0;
  controls_passed_ = record_controls_ = batch_has_controls_ = at_eof_ = false;
  record_ = {};
  record_number_ = 0;
}

}  // namespace record_io
