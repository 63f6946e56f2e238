#include "record_io/record_writer.h"

#include <cstring>
#include <string>

#include "record_io/detail/layout_plan.h"
#include "record_io/detail/layout_walk.h"
#include "record_io/fatal_error.h"
#include "record_io/number_format.h"

namespace record_io {

namespace {

inline constexpr std::size_t kFlushThreshold = 1 << 16;

// Where the records of one write operation go.
class RecordTarget {
 public:
  virtual ~RecordTarget() = default;
  // The longest record this target takes.
  virtual std::size_t capacity() const = 0;
  // Receives a finished record.
  virtual void finish(std::string_view record) = 0;
  // Called before a second record would begin.
  virtual void next_record() {}
  [[noreturn]] virtual void overflow() const = 0;
};

// Builds records column by column and hands each finished one over. The
// record grows in a string, or, for an in-memory record, is the
// caller's buffer itself (blank already), written in place.
class RecordBuilder {
 public:
  RecordBuilder(std::string& record, RecordTarget& target)
      : growing_(&record), target_(target), capacity_(target.capacity()) {
    record.clear();
  }
  RecordBuilder(std::span<char> in_place, RecordTarget& target)
      : in_place_(in_place.data()), target_(target), capacity_(in_place.size()) {}

  // The w columns of a field at the current column; they replace what stood
  // there and raise the high-water column.
  char* field(std::size_t width) {
    const std::size_t end = column_ + width;
    if (end > capacity_) target_.overflow();
    char* place = in_place_;
    if (growing_ != nullptr) {
      if (growing_->size() < end) growing_->resize(end, ' ');
      place = growing_->data();
    }
    place += column_;
    column_ = end;
    return place;
  }

  void skip(std::size_t count) { column_ += count; }
  void tab(std::size_t column) { column_ = column - 1; }

  void finish() {
    if (growing_ != nullptr) target_.finish(*growing_);
  }

  void begin_next() {
    target_.next_record();
    if (growing_ != nullptr) growing_->clear();
    column_ = 0;
  }

 private:
  std::string* growing_ = nullptr;
  char* in_place_ = nullptr;
  RecordTarget& target_;
  std::size_t capacity_;    // the target's, asked once
  std::size_t column_ = 0;  // 0-based current column
};

void write_field(const Item& item, const Value& value, char* place) {
  const std::span<char> out(place, static_cast<std::size_t>(item.width));
  // A logical has no numeric or character descriptor to go to: say so by
  // its kind; the other kinds keep the wording of the descriptor.
  const auto mismatch = [&](std::string_view what) {
    if (value.kind() == Value::Kind::logical) what = item_type_name(value.kind());
    throw FatalError::layout(describe(item) + " cannot write " + std::string(what) + " value");
  };
  switch (item.kind) {
    case ItemKind::text_field: {
      if (value.kind() != Value::Kind::text) mismatch("a numeric");
      const std::string_view text = value.text();
      if (out.size() > text.size()) {
        const std::size_t pad = out.size() - text.size();
        std::memset(out.data(), ' ', pad);
        if (!text.empty()) std::memcpy(out.data() + pad, text.data(), text.size());
      } else {
        std::memcpy(out.data(), text.data(), out.size());
      }
      break;
    }
    case ItemKind::integer_field:
      if (value.kind() != Value::Kind::integer) mismatch("a non-integer");
      format_integer(value.integer(), out);
      break;
    case ItemKind::fixed_field:
      if (value.kind() != Value::Kind::real) mismatch("a non-real");
      format_fixed(value.real(), item.digits, out);
      break;
    case ItemKind::exponent_field:
      if (value.kind() != Value::Kind::real) mismatch("a non-real");
      format_exponent(value.real(), item.digits, out);
      break;
    case ItemKind::logical_field:
      if (value.kind() != Value::Kind::logical) mismatch(item_type_name(value.kind()));
      std::memset(out.data(), ' ', out.size() - 1);
      out.back() = value.logical() ? 'T' : 'F';
      break;
    default:
      break;
  }
}

void place_literal(const Item& item, RecordBuilder& record) {
  if (!item.literal.empty()) {
    std::memcpy(record.field(item.literal.size()), item.literal.data(), item.literal.size());
  }
}

// A layout without group or slash, given no more values than it has
// fields, writes one record in a single pass over its items: no walk, no
// reversion. Items after the last value are still placed up to the next
// data descriptor, as the walk would place them.
void write_single_record(const Layout& layout, std::span<const Value> values,
                         RecordBuilder& record) {
  std::size_t next_value = 0;
  for (const Item& item : layout.items()) {
    switch (item.kind) {
      case ItemKind::literal:
        place_literal(item, record);
        break;
      case ItemKind::skip:
        record.skip(static_cast<std::size_t>(item.width));
        break;
      case ItemKind::tab:
        record.tab(static_cast<std::size_t>(item.width));
        break;
      default:  // a data descriptor; the plan guarantees no slash or group here
        for (std::int32_t r = 0; r < item.repeat; ++r) {
          if (next_value == values.size()) {
            record.finish();
            return;
          }
          write_field(item, values[next_value++],
                      record.field(static_cast<std::size_t>(item.width)));
        }
        break;
    }
  }
  record.finish();
}

// Places literals and fields as the layout's walk goes; the records go
// to the builder's target.
class WriteHandler {
 public:
  WriteHandler(std::span<const Value> values, RecordBuilder& record)
      : values_(values), record_(record) {}

  void literal(const Item& item) { place_literal(item, record_); }
  void skip(std::size_t count) { record_.skip(count); }
  void tab(std::size_t column) { record_.tab(column); }
  void field(const Item& item, std::size_t index) {
    write_field(item, values_[index], record_.field(static_cast<std::size_t>(item.width)));
  }
  void next_record() {
    record_.finish();
    record_.begin_next();
  }

 private:
  std::span<const Value> values_;
  RecordBuilder& record_;
};

void process(const Layout& layout, std::span<const Value> values, RecordBuilder& record) {
  const std::vector<detail::FieldPlace>& fields = detail::single_record_fields(layout);
  if (!fields.empty() && values.size() <= fields.size()) {
    write_single_record(layout, values, record);
    return;
  }
  WriteHandler handler(values, record);
  detail::process_layout(layout, values.size(), "values", handler);
  record.finish();
}

class OutputTarget : public RecordTarget {
 public:
  explicit OutputTarget(RecordWriter& out) : out_(out) {}
  std::size_t capacity() const override { return kMaxRecordLength; }
  void finish(std::string_view record) override { out_.put_record(record); }
  [[noreturn]] void overflow() const override {
    throw FatalError::record_overflow(
        "standard output", "record longer than " + std::to_string(kMaxRecordLength) + " columns");
  }

 private:
  RecordWriter& out_;
};

class MemoryTarget : public RecordTarget {
 public:
  explicit MemoryTarget(std::span<char> buffer) : buffer_(buffer) {}
  std::size_t capacity() const override { return buffer_.size(); }
  // The record is built in the buffer itself.
  void finish(std::string_view) override {}
  void next_record() override {
    throw FatalError::record_overflow("internal record", "the output needs more than one record");
  }
  [[noreturn]] void overflow() const override {
    throw FatalError::record_overflow(
        "internal record",
        "the output overflows the record of " + std::to_string(buffer_.size()) + " characters");
  }

 private:
  std::span<char> buffer_;
};

}  // namespace

RecordWriter::RecordWriter(ByteSink& sink, LineEnd line_end)
    : sink_(sink), line_end_(line_end == LineEnd::crlf ? "\r\n" : "\n") {
  buffer_.reserve(2 * kFlushThreshold);
}

RecordWriter::~RecordWriter() = default;

void RecordWriter::put_record(std::string_view record) {
  buffer_.append(record);
  buffer_.append(line_end_);
  if (buffer_.size() >= kFlushThreshold) flush();
}

void RecordWriter::flush() {
  if (buffer_.empty()) return;
  // Cleared before the write: a refused block is reported once, not again
  // by a later flush.
  std::string pending;
  pending.swap(buffer_);
  buffer_.reserve(2 * kFlushThreshold);
  sink_.write(pending.data(), pending.size());
}

void write_records(RecordWriter& out, const Layout& layout, std::span<const Value> values) {
  OutputTarget target(out);
  RecordBuilder record(out.scratch_, target);
  process(layout, values, record);
}

void write_in_memory(std::span<char> buffer, const Layout& layout, std::span<const Value> values) {
  if (!buffer.empty()) std::memset(buffer.data(), ' ', buffer.size());
  MemoryTarget target(buffer);
  RecordBuilder record(buffer, target);
  process(layout, values, record);
}

}  // namespace record_io
