#include "record_io/record_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "record_io/fatal_error.h"
#include "record_io/number_parse.h"

namespace record_io {

namespace {

// Reads start with one page and double while the source keeps filling
// whole blocks, up to kReadBlock: large enough that a system call is rare,
// small enough that the block stays in the processor's cache while its
// lines are read. A small file (tabvar opens a dozen) never costs the
// clearing and page faults of a large buffer.
inline constexpr std::size_t kFirstBlock = 1 << 12;
inline constexpr std::size_t kReadBlock = 1 << 18;
// Line feeds are looked for in chunks of this many bytes.
inline constexpr std::size_t kChunk = 64;
// Readable bytes kept after the buffer's capacity, so that line feeds are
// looked for a chunk at a time and character fields are copied in 16-byte
// steps without a bounds test per byte.
inline constexpr std::size_t kSlack = 1024;

// One bit per byte of the kChunk bytes at `bytes`, set at each line feed.
// Finding a whole chunk's line feeds at once costs about what one memchr
// call per line costs in overhead alone, on lines of typical length.
std::uint64_t find_line_feeds(const char* bytes) {
  std::uint64_t found = 0;
#if defined(__SSE2__)
  const __m128i line_feed = _mm_set1_epi8('\n');
  for (std::size_t i = 0; i < kChunk / 16; ++i) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
    const auto bits =
        static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, line_feed)));
    found |= static_cast<std::uint64_t>(bits) << (16 * i);
  }
#else
  for (std::size_t i = 0; i < kChunk; ++i) {
    found |= static_cast<std::uint64_t>(bytes[i] == '\n') << i;
  }
#endif
  return found;
}

// Copies the first `length` of the `count` bytes at `from` to `to`, then
// blanks up to `count`. Reads all `count` bytes at `from`, which must be
// readable. A field wholly in the record is a plain copy; one that runs
// past the record's end is blanked by mask in 16-byte steps, so that no
// branch depends on where the record ends.
void copy_padded(const char* from, std::size_t length, std::size_t count, char* to) {
  if (length >= count) {
    std::memcpy(to, from, count);
    return;
  }
#if defined(__SSE2__)
  constexpr std::size_t kStep = 16;
  // The bytes left to keep, counted down by saturating byte arithmetic, so
  // at most 255 columns this way.
  if (count >= kStep && count <= 255) {
    const __m128i blanks = _mm_set1_epi8(' ');
    const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i step_size = _mm_set1_epi8(static_cast<char>(kStep));
    const auto step = [&](std::size_t at, __m128i left) {
      const __m128i keep = _mm_cmpgt_epi8(_mm_min_epu8(left, step_size), index);
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + at));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at),
                       _mm_or_si128(_mm_and_si128(keep, bytes), _mm_andnot_si128(keep, blanks)));
    };
    __m128i left = _mm_set1_epi8(static_cast<char>(length));
    std::size_t at = 0;
    for (; at + kStep <= count; at += kStep) {
      step(at, left);
      left = _mm_subs_epu8(left, step_size);
    }
    // The last step overlaps the one before rather than pass `count`.
    if (at < count) {
      const std::size_t last = count - kStep;
      step(last, _mm_set1_epi8(static_cast<char>(length > last ? length - last : 0)));
    }
    return;
  }
#endif
  for (std::size_t at = 0; at < count; ++at) {
    const char c = from[at];
    to[at] = at < length ? c : ' ';
  }
}

// The record being read: its bytes and where it came from, for diagnostics.
struct CurrentRecord {
  std::string_view bytes;
  const std::string& stream;
  long number;
  // Bytes that may be read from bytes.data() on: at least the record;
  // more when it lies in a reader's buffer.
  std::size_t readable;
};

// `count` columns of the record from `column` on, blanks past its end.
void copy_columns(const CurrentRecord& record, std::size_t column, std::size_t count, char* to) {
  if (count == 0) return;
  const std::size_t length = record.bytes.size() > column ? record.bytes.size() - column : 0;
  if (column + count <= record.readable) {
    copy_padded(record.bytes.data() + column, std::min(length, count), count, to);
    return;
  }
  const std::size_t present = std::min(length, count);
  if (present > 0) std::memcpy(to, record.bytes.data() + column, present);
  if (present < count) std::memset(to + present, ' ', count - present);
}

// The w columns at `column` (0-based), cut at the record's end: numeric
// fields ignore blanks, so the columns past the end need not be made.
std::string_view field_at(std::string_view record, std::size_t column, std::size_t width) {
  if (column >= record.size()) return {};
  return record.substr(column, width);
}

[[noreturn]] [[gnu::cold]] void type_mismatch(const Item& item, const char* what) {
  throw FatalError(Failure::layout, "", 0,
                   describe(item) + " cannot read into " + what + " variable");
}

[[noreturn]] [[gnu::cold]] void reject_field(const Item& item, std::string_view field,
                                             const CurrentRecord& record) {
  std::string shown(field);
  shown.resize(static_cast<std::size_t>(item.width), ' ');
  throw FatalError(Failure::conversion, record.stream, record.number,
                   describe(item) + " cannot read the field", shown, true);
}

// Aw into L bytes: w >= L stores the last L of the w columns; w < L the w
// columns, then blanks. Columns past the record's end are blanks.
void read_text(const CurrentRecord& record, std::size_t column, std::size_t width,
               std::span<char> out) {
  const std::size_t length = out.size();
  if (width >= length) {
    copy_columns(record, column + (width - length), length, out.data());
  } else {
    copy_columns(record, column, width, out.data());
    std::memset(out.data() + width, ' ', length - width);
  }
}

// Iw, Fw.d and Dw.d: kept out of line, away from the A path that every
// line of numtab takes.
[[gnu::noinline]] void read_number(const Item& item, const Target& target,
                                   const CurrentRecord& record, std::size_t column) {
  const std::string_view field =
      field_at(record.bytes, column, static_cast<std::size_t>(item.width));
  if (item.kind == ItemKind::integer_field) {
    if (target.kind() != Target::Kind::integer) type_mismatch(item, "a non-integer");
    const auto value = parse_integer(field);
    if (!value) reject_field(item, field, record);
    target.integer() = *value;
  } else {
    if (target.kind() != Target::Kind::real) type_mismatch(item, "a non-real");
    const auto value = parse_real(field, item.digits);
    if (!value) reject_field(item, field, record);
    target.real() = *value;
  }
}

inline void read_field(const Item& item, const Target& target, const CurrentRecord& record,
                       std::size_t column) {
  if (item.kind != ItemKind::text_field) {
    read_number(item, target, record, column);
    return;
  }
  if (target.kind() != Target::Kind::text) type_mismatch(item, "a numeric");
  read_text(record, column, static_cast<std::size_t>(item.width), target.text());
}

// A run of character fields that lie side by side both in the record and
// in memory, each exactly as wide as its variable: one copy. numtab's
// "(A5,A1,A5,A61)" into the four adjacent arrays of a source line is one
// 72-column copy.
struct TextRun {
  std::size_t fields = 0;  // 0: the field does not start a run
  std::size_t columns = 0;
};

TextRun text_run(const std::vector<FieldPlace>& fields, const Item* items,
                 std::span<const Target> targets, std::size_t first) {
  TextRun run;
  const char* next = nullptr;
  for (std::size_t i = first; i < targets.size(); ++i) {
    const Item& item = items[fields[i].item];
    const Target& target = targets[i];
    if (item.kind != ItemKind::text_field || target.kind() != Target::Kind::text) break;
    const std::span<char> out = target.text();
    const auto width = static_cast<std::size_t>(item.width);
    if (width != out.size() || fields[i].column != fields[first].column + run.columns ||
        (next != nullptr && out.data() != next)) {
      break;
    }
    ++run.fields;
    run.columns += width;
    next = out.data() + width;
  }
  return run;
}

// A layout that stays in one record (it has a single-record plan), read
// into no more variables than it has fields, needs no walk: its fields and
// their columns are known in advance.
bool fits_single_record(const Layout& layout, std::span<const Target> targets) {
  const std::vector<FieldPlace>& fields = layout.single_record_fields();
  return !fields.empty() && targets.size() <= fields.size();
}

// The step that reads the field at `i`: a run of character fields when
// it starts one.
ReadStep step_at(const Layout& layout, std::span<const Target> targets, std::size_t i) {
  const std::vector<FieldPlace>& fields = layout.single_record_fields();
  const TextRun run = text_run(fields, layout.items().data(), targets, i);
  return ReadStep{i, run.fields, fields[i].column, run.columns, fields[i].item};
}

void take_step(const ReadStep& step, const Layout& layout, std::span<const Target> targets,
               const CurrentRecord& record) {
  if (step.run > 0) {
    copy_columns(record, step.column, step.columns, targets[step.target].text().data());
  } else {
    read_field(layout.items()[step.item], targets[step.target], record, step.column);
  }
}

void read_single_record(const Layout& layout, std::span<const Target> targets,
                        const CurrentRecord& record) {
  for (std::size_t i = 0; i < targets.size();) {
    const ReadStep step = step_at(layout, targets, i);
    take_step(step, layout, targets, record);
    i += std::max<std::size_t>(step.run, 1);
  }
}

// Step 1 of a read operation: the next record of the source. False at end
// of input when the end is allowed; otherwise the end is a fatal error.
bool first_record(RecordSource& in, EndOfInput end) {
  if (in.next_record()) return true;
  if (end == EndOfInput::allowed) return false;
  throw FatalError(Failure::end_of_file, in.stream_name(), in.record_number() + 1,
                   "a record is required");
}

// Processes the layout against the targets. `next` supplies further records
// after a slash or at reversion, or throws.
template <typename NextRecord>
void process(const Layout& layout, std::span<const Target> targets, CurrentRecord record,
             NextRecord next) {
  LayoutWalk walk(layout);
  std::size_t column = 0;
  std::size_t next_target = 0;
  bool took_target = false;
  for (;;) {
    const Item* item = walk.next();
    if (item == nullptr) {
      if (next_target == targets.size()) return;
      if (!took_target) {
        throw FatalError(Failure::layout, "", 0, "variables remain but the layout takes none",
                         layout.text().substr(0, 80), true);
      }
      next(record);
      column = 0;
      walk.revert();
      took_target = false;
      continue;
    }
    switch (item->kind) {
      case ItemKind::literal:
        column += item->literal.size();
        break;
      case ItemKind::skip:
        column += static_cast<std::size_t>(item->width);
        break;
      case ItemKind::tab:
        column = static_cast<std::size_t>(item->width) - 1;
        break;
      case ItemKind::slash:
        next(record);
        column = 0;
        break;
      default:  // a data descriptor
        if (next_target == targets.size()) return;
        read_field(*item, targets[next_target++], record, column);
        column += static_cast<std::size_t>(item->width);
        took_target = true;
        break;
    }
  }
}

}  // namespace

RecordSource::RecordSource(std::unique_ptr<ByteSource> source, std::string stream_name)
    : source_(std::move(source)),
      stream_name_(std::move(stream_name)),
      buffer_(kFirstBlock + kSlack),
      block_(kFirstBlock) {}

std::size_t RecordSource::capacity() const {
  return buffer_.size() - kSlack;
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
  if (capacity() - end_ < block_) buffer_.resize(end_ + block_ + kSlack);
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

bool RecordSource::scan_chunk() {
  if (scanned_ == end_ && !fill()) return false;
  chunk_ = scanned_;
  line_feeds_ = find_line_feeds(buffer_.data() + chunk_);
  const std::size_t valid = end_ - chunk_;
  if (valid < kChunk) line_feeds_ &= (std::uint64_t{1} << valid) - 1;
  scanned_ = std::min(chunk_ + kChunk, end_);
  return true;
}

bool RecordSource::next_record() {
  while (line_feeds_ == 0) {
    if (!scan_chunk()) return last_record();
  }
  const std::size_t line_feed = chunk_ + static_cast<std::size_t>(std::countr_zero(line_feeds_));
  line_feeds_ &= line_feeds_ - 1;
  std::size_t length = line_feed - start_;
  const char* begin = buffer_.data() + start_;
  if (length > 0 && begin[length - 1] == '\r') --length;
  record_ = std::string_view(begin, length);
  start_ = line_feed + 1;
  ++record_number_;
  return true;
}

bool RecordSource::last_record() {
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
  start_ = end_ = chunk_ = scanned_ = 0;
  line_feeds_ = 0;
  at_eof_ = false;
  record_ = {};
  record_number_ = 0;
}

ReadResult read_records(RecordSource& in, const Layout& layout, std::span<const Target> targets,
                        EndOfInput end) {
  if (!first_record(in, end)) return ReadResult::end_of_input;
  const CurrentRecord record{in.record(), in.stream_name(), in.record_number(), in.readable()};
  if (fits_single_record(layout, targets)) {
    read_single_record(layout, targets, record);
    return ReadResult::done;
  }
  process(layout, targets, record, [&in](CurrentRecord& record) {
    if (!in.next_record()) {
      throw FatalError(Failure::end_of_file, in.stream_name(), in.record_number() + 1,
                       "a further record is required");
    }
    record.bytes = in.record();
    record.number = in.record_number();
    record.readable = in.readable();
  });
  return ReadResult::done;
}

PreparedRead::PreparedRead(const Layout& layout, std::span<const Target> targets)
    : layout_(layout), targets_(targets.begin(), targets.end()) {
  if (!fits_single_record(layout, targets)) return;
  for (std::size_t i = 0; i < targets.size();) {
    steps_.push_back(step_at(layout, targets, i));
    i += std::max<std::size_t>(steps_.back().run, 1);
  }
}

ReadResult read_records(RecordSource& in, const PreparedRead& read, EndOfInput end) {
  if (read.steps_.empty()) return read_records(in, read.layout_, read.targets_, end);
  if (!first_record(in, end)) return ReadResult::end_of_input;
  const CurrentRecord record{in.record(), in.stream_name(), in.record_number(), in.readable()};
  for (const ReadStep& step : read.steps_) take_step(step, read.layout_, read.targets_, record);
  return ReadResult::done;
}

void read_in_memory(std::string_view record, const Layout& layout,
                    std::span<const Target> targets) {
  static const std::string kStream = "internal record";
  const CurrentRecord current{record, kStream, 0, record.size()};
  if (fits_single_record(layout, targets)) {
    read_single_record(layout, targets, current);
    return;
  }
  process(layout, targets, current, [](CurrentRecord&) {
    throw FatalError(Failure::end_of_file, kStream, 0, "the layout needs more than one record");
  });
}

}  // namespace record_io
