#include "record_io/record_reader.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "record_io/detail/edit_modes.h"
#include "record_io/detail/field_forms.h"
#include "record_io/detail/layout_plan.h"
#include "record_io/detail/layout_walk.h"
#include "record_io/detail/record_source_access.h"
#include "record_io/detail/refused_kind.h"
#include "record_io/fatal_error.h"
#include "record_io/number_parse.h"

namespace record_io {

namespace {

// Character fields are copied in 16-byte steps; bytes readable past the
// data of a record source make that safe without a bounds test per byte.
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
  const std::string* stream;
  long number;
  // Bytes that may be read from bytes.data() on: at least the record;
  // more when it lies in a reader's buffer.
  std::size_t readable;
};

}  // namespace

// One step of a read whose layout stays in one record: a run of
// character fields that lie side by side both in the record and in memory,
// copied as one block, or a single field read by its descriptor.
struct PreparedRead::Step {
  std::size_t target;  // the first variable the step fills
  std::size_t run;     // variables one copy of `columns` columns fills; 0: one field
  std::size_t column;  // 0-based
  std::size_t columns;
  std::uint32_t item;  // the field's item, when run is 0
};

namespace {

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

[[noreturn]] [[gnu::cold]] void type_mismatch(const Item& item, const Target& target) {
  throw FatalError::layout(describe(item) + " cannot read into " +
                           std::string(detail::refused_kind(item, target.kind())) + " variable");
}

[[noreturn]] [[gnu::cold]] void reject_field(const Item& item, std::string_view field,
                                             const CurrentRecord& record) {
  std::string shown(field);
  shown.resize(static_cast<std::size_t>(item.width), ' ');
  throw FatalError::conversion(*record.stream, record.number,
                               describe(item) + " cannot read the field", shown);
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

// Under BZ the blanks after the first non-blank of a numeric field are
// zeros, those past the record's end included: the whole field is made
// with them as zeros.
std::string_view blanks_as_zeros(const CurrentRecord& record, std::size_t column, std::size_t width,
                                 std::string& made) {
  made.assign(width, ' ');
  copy_columns(record, column, width, made.data());
  const std::size_t first = made.find_first_not_of(' ');
  if (first != std::string::npos)
    std::replace(made.begin() + static_cast<std::ptrdiff_t>(first), made.end(), ' ', '0');
  return made;
}

// Every descriptor but A: kept out of line, away from the A path that
// every line of numtab takes.
[[gnu::noinline]] void read_number(const Item& item, const Target& target,
                                   const CurrentRecord& record, std::size_t column,
                                   const detail::EditModes& modes) {
  if (!accepts(item, target.kind())) type_mismatch(item, target);
  if (item.width == 0) {
    throw FatalError::layout(describe(item) + " cannot read: an input field needs a width");
  }
  const auto width = static_cast<std::size_t>(item.width);
  std::string made;
  std::string_view field = field_at(record.bytes, column, width);
  if (modes.blank == BlankMode::zero && target.kind() != Target::Kind::logical &&
      target.kind() != Target::Kind::text) {
    field = blanks_as_zeros(record, column, width, made);
  }
  switch (target.kind()) {
    case Target::Kind::integer: {
      const bool based = item.kind == ItemKind::binary_field ||
                         item.kind == ItemKind::octal_field || item.kind == ItemKind::hex_field;
      const auto value =
          based ? parse_based(field, detail::bits_per_digit(item.kind)) : parse_integer(field);
      if (!value) reject_field(item, field, record);
      target.integer() = *value;
      break;
    }
    case Target::Kind::logical: {
      const auto value = parse_logical(field);
      if (!value) reject_field(item, field, record);
      target.logical() = *value;
      break;
    }
    case Target::Kind::real: {
      const auto value = parse_real(field, item.digits, modes.scale);
      if (!value) reject_field(item, field, record);
      target.real() = *value;
      break;
    }
    case Target::Kind::text:  // G of a character variable reads as A
      read_text(record, column, width, target.text());
      break;
  }
}

inline void read_field(const Item& item, const Target& target, const CurrentRecord& record,
                       std::size_t column, const detail::EditModes& modes = {}) {
  if (item.kind != ItemKind::text_field) {
    read_number(item, target, record, column, modes);
    return;
  }
  if (target.kind() != Target::Kind::text) type_mismatch(item, target);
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

TextRun text_run(const std::vector<detail::FieldPlace>& fields, const Item* items,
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
  const std::vector<detail::FieldPlace>& fields = detail::single_record_fields(layout);
  return !fields.empty() && targets.size() <= fields.size();
}

// The step that reads the field at `i`: a run of character fields when
// it starts one.
PreparedRead::Step step_at(const Layout& layout, std::span<const Target> targets, std::size_t i) {
  const std::vector<detail::FieldPlace>& fields = detail::single_record_fields(layout);
  const TextRun run = text_run(fields, layout.items().data(), targets, i);
  return PreparedRead::Step{i, run.fields, fields[i].column, run.columns, fields[i].item};
}

void take_step(const PreparedRead::Step& step, const Layout& layout,
               std::span<const Target> targets, const CurrentRecord& record) {
  if (step.run > 0) {
    copy_columns(record, step.column, step.columns, targets[step.target].text().data());
  } else {
    read_field(layout.items()[step.item], targets[step.target], record, step.column);
  }
}

void read_single_record(const Layout& layout, std::span<const Target> targets,
                        const CurrentRecord& record) {
  for (std::size_t i = 0; i < targets.size();) {
    const PreparedRead::Step step = step_at(layout, targets, i);
    take_step(step, layout, targets, record);
    i += std::max<std::size_t>(step.run, 1);
  }
}

// Fills the targets field by field as the layout's walk goes. `next`
// supplies further records after a slash or at reversion, or throws.
template <typename NextRecord>
class ReadHandler {
 public:
  ReadHandler(std::span<const Target> targets, CurrentRecord record, NextRecord next)
      : targets_(targets), record_(record), next_(next) {}

  void literal(const Item& item) { column_ += item.literal.size(); }
  void skip(std::size_t count) { column_ += count; }
  void tab(std::size_t column) { column_ = column - 1; }
  void tab_left(std::size_t count) { column_ = column_ > count ? column_ - count : 0; }
  void mode(const Item& item) { modes_.apply(item); }
  void field(const Item& item, std::size_t index) {
    read_field(item, targets_[index], record_, column_, modes_);
    column_ += static_cast<std::size_t>(item.width);
  }
  void next_record() {
    next_(record_);
    column_ = 0;
  }

 private:
  std::span<const Target> targets_;
  CurrentRecord record_;
  NextRecord next_;
  std::size_t column_ = 0;
  detail::EditModes modes_;
};

template <typename NextRecord>
void process(const Layout& layout, std::span<const Target> targets, CurrentRecord record,
             NextRecord next) {
  ReadHandler<NextRecord> handler(targets, record, next);
  detail::process_layout(layout, targets.size(), "variables", handler);
}

CurrentRecord current_record(const RecordSource& in) {
  return CurrentRecord{in.record(), &in.stream_name(), in.record_number(),
                       detail::RecordSourceAccess::readable(in)};
}

}  // namespace

ReadResult read_records(RecordSource& in, const Layout& layout, std::span<const Target> targets,
                        EndOfInput end) {
  if (!read_in_place(in, end)) return ReadResult::end_of_input;
  const CurrentRecord record = current_record(in);
  if (fits_single_record(layout, targets)) {
    read_single_record(layout, targets, record);
    return ReadResult::done;
  }
  process(layout, targets, record, [&in](CurrentRecord& record) {
    if (!in.next_record()) {
      throw FatalError::end_of_file(in.stream_name(), in.record_number() + 1,
                                    "a further record is required");
    }
    record = current_record(in);
  });
  return ReadResult::done;
}

PreparedRead::~PreparedRead() = default;
PreparedRead::PreparedRead(const PreparedRead&) = default;
PreparedRead& PreparedRead::operator=(const PreparedRead&) = default;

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
  if (!read_in_place(in, end)) return ReadResult::end_of_input;
  const CurrentRecord record = current_record(in);
  for (const PreparedRead::Step& step : read.steps_)
    take_step(step, read.layout_, read.targets_, record);
  return ReadResult::done;
}

void read_in_memory(std::string_view record, const Layout& layout,
                    std::span<const Target> targets) {
  static const std::string kStream = "internal record";
  const CurrentRecord current{record, &kStream, 0, record.size()};
  if (fits_single_record(layout, targets)) {
    read_single_record(layout, targets, current);
    return;
  }
  process(layout, targets, current, [](CurrentRecord&) {
    throw FatalError::end_of_file(kStream, 0, "the layout needs more than one record");
  });
}

// ---- reading in place ----

bool no_record(const RecordSource& in, EndOfInput end) {
  if (end == EndOfInput::allowed) return false;
  throw FatalError::end_of_file(in.stream_name(), in.record_number() + 1, "a record is required");
}

void FieldText::copy_to(std::span<char> variable) const {
  const std::size_t length = variable.size();
  // Aw into L bytes: w >= L keeps the last L columns; w < L the w columns,
  // then blanks.
  const std::size_t from = width_ >= length ? width_ - length : 0;
  const std::size_t count = std::min(width_, length);
  for (std::size_t i = 0; i < count; ++i) variable[i] = (*this)[from + i];
  std::fill(variable.begin() + static_cast<std::ptrdiff_t>(count), variable.end(), ' ');
}

InPlaceFields::InPlaceFields(const Layout& layout) {
  const std::vector<detail::FieldPlace>& places = detail::single_record_fields(layout);
  if (places.empty()) {
    throw FatalError::layout("a layout read in place must stay in one record and hold data",
                             layout.text());
  }
  fields_.reserve(places.size());
  for (const detail::FieldPlace& place : places) {
    const Item& item = layout.items()[place.item];
    const bool has_width = item.width > 0;
    fields_.push_back(Field{place.column, static_cast<std::size_t>(item.width), item,
                            has_width && accepts(item, ItemType::real),
                            has_width && (item.kind == ItemKind::integer_field ||
                                          item.kind == ItemKind::general_field)});
  }
}

// The usual field is converted where it lies; one that the conversion
// refuses takes the general way, which reports why.
std::int32_t InPlaceFields::integer(const RecordSource& in, std::size_t field) const {
  const Field& place = fields_[field];
  if (place.reads_decimal_integer) {
    if (const auto value = parse_integer(field_at(in.record(), place.column, place.width))) {
      return *value;
    }
  }
  std::int32_t value = 0;
  read_field(place.item, Target(value), current_record(in), place.column);
  return value;
}

double InPlaceFields::real(const RecordSource& in, std::size_t field) const {
  const Field& place = fields_[field];
  if (place.reads_real) {
    const std::string_view text = field_at(in.record(), place.column, place.width);
    if (const auto value = parse_real(text, place.item.digits)) return *value;
  }
  double value = 0.0;
  read_field(place.item, Target(value), current_record(in), place.column);
  return value;
}

}  // namespace record_io
