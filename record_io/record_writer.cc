#include "record_io/record_writer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "record_io/detail/edit_modes.h"
#include "record_io/detail/field_forms.h"
#include "record_io/detail/layout_plan.h"
#include "record_io/detail/layout_walk.h"
#include "record_io/detail/refused_kind.h"
#include "record_io/fatal_error.h"
#include "record_io/number_format.h"
#include "record_io/real_format.h"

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
  // TLn: n columns to the left, not before the first.
  void tab_left(std::size_t count) { column_ = column_ > count ? column_ - count : 0; }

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

// How a descriptor that cannot take a value says so.
[[noreturn]] [[gnu::cold]] void refuse_value(const Item& item, ItemType type) {
  throw FatalError::layout(describe(item) + " cannot write " +
                           std::string(detail::refused_kind(item, type)) + " value");
}

[[noreturn]] [[gnu::cold]] void refuse_scale(const Item& item, std::int32_t scale) {
  throw FatalError::layout("the scale factor " + std::to_string(scale) + "P cannot go with " +
                           describe(item));
}

void put_text(std::string_view text, std::span<char> out) {
  if (out.size() > text.size()) {
    const std::size_t pad = out.size() - text.size();
    std::memset(out.data(), ' ', pad);
    if (!text.empty()) std::memcpy(out.data() + pad, text.data(), text.size());
  } else {
    std::memcpy(out.data(), text.data(), out.size());
  }
}

// Converts a value that the descriptor takes into its w columns.
void convert(const Item& item, const Value& value, const detail::EditModes& modes,
             std::span<char> out) {
  switch (value.kind()) {
    case ItemType::text:
      put_text(value.text(), out);
      break;
    case ItemType::logical:
      std::memset(out.data(), ' ', out.size() - 1);
      out.back() = value.logical() ? 'T' : 'F';
      break;
    case ItemType::integer:
      if (item.kind == ItemKind::binary_field || item.kind == ItemKind::octal_field ||
          item.kind == ItemKind::hex_field) {
        format_based(value.integer(), detail::bits_per_digit(item.kind), item.digits, out);
      } else {
        // G takes an integer as Iw.
        const int m = item.kind == ItemKind::integer_field ? item.digits : -1;
        format_integer(value.integer(), m, modes.plus(), out);
      }
      break;
    case ItemType::real: {
      const RealEdit edit{detail::real_form(item.kind),
                          item.digits,
                          item.exponent_digits,
                          modes.scale,
                          modes.rounding,
                          modes.plus()};
      if (!format_real(value.real(), edit, out)) refuse_scale(item, modes.scale);
      break;
    }
  }
}

// A field of width 0 (I0, B0, O0, Z0, F0.d) takes as few columns as its
// value needs.
std::string minimal_text(const Item& item, const Value& value, const detail::EditModes& modes) {
  if (value.kind() == ItemType::real) {
    const RealEdit edit{RealForm::fixed, item.digits, 0, modes.scale, modes.rounding, modes.plus()};
    return format_real_minimal(value.real(), edit);
  }
  // 32 binary digits, or a sign and m digits, at most.
  const int m = std::max(item.digits, 0);
  std::string text(static_cast<std::size_t>(std::max(m + 1, 33)), ' ');
  convert(item, value, modes, text);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

// The field of the next value at the current column.
void write_field(const Item& item, const Value& value, const detail::EditModes& modes,
                 RecordBuilder& record) {
  if (item.width == 0) {
    if (!accepts(item, value.kind())) refuse_value(item, value.kind());
    const std::string text = minimal_text(item, value, modes);
    if (!text.empty()) std::memcpy(record.field(text.size()), text.data(), text.size());
    return;
  }
  const auto width = static_cast<std::size_t>(item.width);
  char* const place = record.field(width);
  if (!accepts(item, value.kind())) refuse_value(item, value.kind());
  convert(item, value, modes, std::span<char>(place, width));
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
                         const detail::EditModes& modes, RecordBuilder& record) {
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
      case ItemKind::tab_left:
        record.tab_left(static_cast<std::size_t>(item.width));
        break;
      case ItemKind::tab_right:
        record.skip(static_cast<std::size_t>(item.width));
        break;
      default:  // a data descriptor; the plan guarantees no slash, group or mode here
        for (std::int32_t r = 0; r < item.repeat; ++r) {
          if (next_value == values.size()) {
            record.finish();
            return;
          }
          write_field(item, values[next_value++], modes, record);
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
  WriteHandler(std::span<const Value> values, Rounding rounding, RecordBuilder& record)
      : values_(values), record_(record) {
    modes_.rounding = rounding;
  }

  void literal(const Item& item) { place_literal(item, record_); }
  void skip(std::size_t count) { record_.skip(count); }
  void tab(std::size_t column) { record_.tab(column); }
  void tab_left(std::size_t count) { record_.tab_left(count); }
  void mode(const Item& item) { modes_.apply(item); }
  void field(const Item& item, std::size_t index) {
    write_field(item, values_[index], modes_, record_);
  }
  void next_record() {
    record_.finish();
    record_.begin_next();
  }

 private:
  std::span<const Value> values_;
  RecordBuilder& record_;
  detail::EditModes modes_;
};

void process(const Layout& layout, std::span<const Value> values, Rounding rounding,
             RecordBuilder& record) {
  const std::vector<detail::FieldPlace>& fields = detail::single_record_fields(layout);
  if (!fields.empty() && values.size() <= fields.size()) {
    detail::EditModes modes;
    modes.rounding = rounding;
    write_single_record(layout, values, modes, record);
    return;
  }
  WriteHandler handler(values, rounding, record);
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
  // Cleared after the write whether or not the sink takes it, so that a
  // refused block is reported once, not again by a later flush. The
  // buffer keeps its capacity: a fresh one for every block would touch
  // fresh pages all along a long report.
  struct ClearAfterWrite {
    std::string& buffer;
    ~ClearAfterWrite() { buffer.clear(); }
  } clear_after_write{buffer_};
  sink_.write(buffer_.data(), buffer_.size());
}

void write_records(RecordWriter& out, const Layout& layout, std::span<const Value> values,
                   Rounding rounding) {
  OutputTarget target(out);
  RecordBuilder record(out.scratch_, target);
  process(layout, values, rounding, record);
}

void write_in_memory(std::span<char> buffer, const Layout& layout, std::span<const Value> values,
                     Rounding rounding) {
  if (!buffer.empty()) std::memset(buffer.data(), ' ', buffer.size());
  MemoryTarget target(buffer);
  RecordBuilder record(buffer, target);
  process(layout, values, rounding, record);
}

}  // namespace record_io
