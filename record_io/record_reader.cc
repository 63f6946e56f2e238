#include "record_io/record_reader.h"

#include <algorithm>
#include <cstring>

#include "record_io/fatal_error.h"
#include "record_io/number_parse.h"

namespace record_io {

namespace {

inline constexpr std::size_t kReadBlock = 1 << 18;


// The record being read: its bytes and where it came from, for diagnostics.
struct CurrentRecord {
  std::string_view bytes;
  const std::string& stream;
  long number;
};

// The w columns at `column` (0-based), cut at the record's end: numeric
// fields ignore blanks, so the columns past the end need not be made.
std::string_view field_at(std::string_view record, std::size_t column, std::size_t width) {
  if (column >= record.size()) return {};
  return record.substr(column, width);
}

void read_field(const Item& item, const Target& target, const CurrentRecord& record,
                std::size_t column) {
  const auto width = static_cast<std::size_t>(item.width);
  const std::string_view field = field_at(record.bytes, column, width);
  const auto mismatch = [&](const char* what) {
    throw FatalError(Failure::layout, "", 0,
                     describe(item) + " cannot read into " + what + " variable");
  };
  const auto reject = [&] {
    std::string shown(field);
    shown.resize(width, ' ');
    throw FatalError(Failure::conversion, record.stream, record.number,
                     describe(item) + " cannot read the field", shown, true);
  };
  switch (item.kind) {
    case ItemKind::text_field: {
      if (target.kind() != Target::Kind::text) mismatch("a numeric");
      const std::span<char> out = target.text();
      // w >= L: the last L of the w columns; w < L: the w columns, then blanks.
      const std::size_t skip = width > out.size() ? width - out.size() : 0;
      const std::size_t take = std::min(width, out.size());
      std::memset(out.data(), ' ', out.size());
      const std::string_view source = field_at(record.bytes, column + skip, take);
      if (!source.empty()) std::memcpy(out.data(), source.data(), source.size());
      break;
    }
    case ItemKind::integer_field: {
      if (target.kind() != Target::Kind::integer) mismatch("a non-integer");
      const auto value = parse_integer(field);
      if (!value) reject();
      target.integer() = *value;
      break;
    }
    default: {
      if (target.kind() != Target::Kind::real) mismatch("a non-real");
      const auto value = parse_real(field, item.digits);
      if (!value) reject();
      target.real() = *value;
      break;
    }
  }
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
      case ItemKind::literal: column += item->literal.size(); break;
      case ItemKind::skip: column += static_cast<std::size_t>(item->width); break;
      case ItemKind::tab: column = static_cast<std::size_t>(item->width) - 1; break;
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

RecordReader::RecordReader(std::unique_ptr<ByteSource> source, std::string stream_name)
    : source_(std::move(source)), stream_name_(std::move(stream_name)), buffer_(kReadBlock) {}

bool RecordReader::fill() {
  if (at_eof_) return false;
  // Keep the unconsumed bytes, at the front, and make room for a block.
  if (start_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  if (buffer_.size() - end_ < kReadBlock / 2) buffer_.resize(buffer_.size() * 2);
  const std::size_t got = source_->read(buffer_.data() + end_, buffer_.size() - end_);
  if (got == 0) {
    at_eof_ = true;
    return false;
  }
  end_ += got;
  return true;
}

bool RecordReader::next_record() {
  std::size_t scanned = 0;  // bytes of the pending line already searched
  for (;;) {
    const char* begin = buffer_.data() + start_;
    const std::size_t available = end_ - start_;
    const void* found = std::memchr(begin + scanned, '\n', available - scanned);
    if (found != nullptr) {
      std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - begin);
      start_ += length + 1;
      if (length > 0 && begin[length - 1] == '\r') --length;
      record_ = std::string_view(begin, length);
      ++record_number_;
      return true;
    }
    scanned = available;
    if (!fill()) {
      if (end_ == start_) {
        record_ = {};
        return false;
      }
      // A last line without a line feed is still a record.
      record_ = std::string_view(buffer_.data() + start_, end_ - start_);
      start_ = end_;
      ++record_number_;
      return true;
    }
  }
}

void RecordReader::rewind() {
  source_->rewind();
  start_ = end_ = 0;
  at_eof_ = false;
  record_ = {};
  record_number_ = 0;
}

ReadResult read_records(RecordReader& in, const Layout& layout, std::span<const Target> targets,
                        EndOfInput end) {
  if (!in.next_record()) {
    if (end == EndOfInput::allowed) return ReadResult::end_of_input;
    throw FatalError(Failure::end_of_file, in.stream_name(), in.record_number() + 1,
                     "a record is required");
  }
  process(layout, targets, CurrentRecord{in.record(), in.stream_name(), in.record_number()},
          [&in](CurrentRecord& record) {
            if (!in.next_record()) {
              throw FatalError(Failure::end_of_file, in.stream_name(), in.record_number() + 1,
                               "a further record is required");
            }
            record.bytes = in.record();
            record.number = in.record_number();
          });
  return ReadResult::done;
}

void read_in_memory(std::string_view record, const Layout& layout, std::span<const Target> targets) {
  static const std::string kStream = "internal record";
  process(layout, targets, CurrentRecord{record, kStream, 0}, [](CurrentRecord&) {
    throw FatalError(Failure::end_of_file, kStream, 0, "the layout needs more than one record");
  });
}

}  // namespace record_io
