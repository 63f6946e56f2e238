// Reading records by a layout: fields taken from the records of a
// RecordSource (record_source.h) into variables, or where they lie.
//
//   read_records(in, compile_layout("(A8)"), {name})                one record
//   read_records(in, compile_layout("(A8,2X,I2,D20.12,/,4D20.12)"), targets)   two
//   if (read_records(in, layout, targets, EndOfInput::allowed) == ReadResult::end_of_input) ...
//
//   const InPlaceFields line(compile_layout("(A5,A1,A66)"));      in place
//   while (read_in_place(in, EndOfInput::allowed)) {
//     if (line.text(in, 0) == "   10") ...
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record_io/layout.h"
#include "record_io/record_source.h"
#include "record_io/values.h"

namespace record_io {

enum class EndOfInput : bool { fatal, allowed };
enum class ReadResult : bool { done, end_of_input };

//   record " 1.5E2  T", read_records(in, compile_layout("(E6.1,L3)"), {x, flag})
//       x == 150.0, flag == true
//   record "12345", compile_layout("(F5.2)") -> 123.45    (no point: the last d digits)
// One read operation: consumes at least one record. End of input before
// the first record returns end_of_input only when `end` is allowed;
// otherwise, and always after a slash or reversion, it is a fatal error.
ReadResult read_records(RecordSource& in, const Layout& layout, std::span<const Target> targets,
                        EndOfInput end = EndOfInput::fatal);
inline ReadResult read_records(RecordSource& in, const Layout& layout,
                               std::initializer_list<Target> targets,
                               EndOfInput end = EndOfInput::fatal) {
  return read_records(in, layout, std::span<const Target>(targets.begin(), targets.size()), end);
}

// A read operation prepared for a loop that reads record after record with
// the same layout into the same variables: which variable each field
// fills, and which runs of character fields are a single copy, is settled
// once here instead of at every record. Reading through it does exactly
// what read_records(in, layout, targets, end) does. It keeps a copy of the
// layout; the variables must outlive it.
//
//   const PreparedRead read_card(layout, fields);
//   while (read_records(in, read_card, EndOfInput::allowed) == ReadResult::done) ...
class PreparedRead {
 public:
  PreparedRead(const Layout& layout, std::span<const Target> targets);
  ~PreparedRead();
  PreparedRead(const PreparedRead&);
  PreparedRead& operator=(const PreparedRead&);

  struct Step;  // defined where reads are taken

 private:
  friend ReadResult read_records(RecordSource& in, const PreparedRead& read, EndOfInput end);
  Layout layout_;
  std::vector<Target> targets_;
  std::vector<Step> steps_;  // empty when the read needs the layout walk
};

ReadResult read_records(RecordSource& in, const PreparedRead& read,
                        EndOfInput end = EndOfInput::fatal);

//   read_in_memory("  12  3.5", compile_layout("(I4,F5.1)"), {n, x})   n == 12, x == 3.5
//   read_in_memory("  1 2", compile_layout("(BZ,I5)"), {n})            n == 102
// One read operation whose single record is `record`.
void read_in_memory(std::string_view record, const Layout& layout, std::span<const Target> targets);
inline void read_in_memory(std::string_view record, const Layout& layout,
                           std::initializer_list<Target> targets) {
  read_in_memory(record, layout, std::span<const Target>(targets.begin(), targets.size()));
}

// ---- reading in place ----

// At the end of input where a read wanted a record: false when the end is
// allowed, a fatal error otherwise.
bool no_record(const RecordSource& in, EndOfInput end);

// The next record of `in`, left where it lies: afterwards in.record() is
// the record, valid until the next read. False at end of input when
// `end` is allowed; otherwise the end is a fatal error, as for
// read_records.
inline bool read_in_place(RecordSource& in, EndOfInput end = EndOfInput::fatal) {
  return in.next_record() || no_record(in, end);
}

// A character field as it lies in a record: the columns the record holds,
// then blanks up to the field's width, as the notation reads columns past
// a record's end.
class FieldText {
 public:
  FieldText(std::string_view present, std::size_t width)
      : present_(present.data(), present.size() < width ? present.size() : width), width_(width) {}

  std::size_t width() const { return width_; }
  // The columns the record holds: the whole field, or fewer (or none)
  // where the record ends inside it or before it.
  std::string_view present() const { return present_; }
  char operator[](std::size_t column) const {
    return column < present_.size() ? present_[column] : ' ';
  }
  // Whether the field's columns, blanks past the record's end included,
  // are the bytes of `text`, which is as wide as the field.
  bool operator==(std::string_view text) const {
    if (text.size() != width_) return false;
    const std::size_t present = present_.size();
    for (std::size_t i = 0; i < present; ++i) {
      if (present_[i] != text[i]) return false;
    }
    for (std::size_t i = present; i < width_; ++i) {
      if (text[i] != ' ') return false;
    }
    return true;
  }
  // What an Aw read puts into a variable of this length: its last
  // columns when the field is wider, the field then blanks when narrower.
  void copy_to(std::span<char> variable) const;

 private:
  std::string_view present_;
  std::size_t width_;
};

// A layout prepared to take its fields from the current record of a
// source where they lie, without copying them into variables. For a
// layout that stays in one record: data descriptors, literals, nX and Tn
// (a slash or a group is a layout error here).
class InPlaceFields {
 public:
  explicit InPlaceFields(const Layout& layout);

  std::size_t size() const { return fields_.size(); }
  // Field `field` (0-based) of the current record, as text, whatever its
  // descriptor.
  FieldText text(const RecordSource& in, std::size_t field) const {
    return text(in.record(), field);
  }
  FieldText text(std::string_view record, std::size_t field) const {
    const Field& place = fields_[field];
    const std::string_view present =
        place.column < record.size()
            ? std::string_view(record.data() + place.column, record.size() - place.column)
            : std::string_view();
    return FieldText(present, place.width);
  }
  // An Iw field, converted from the record's own bytes; a field it cannot
  // read is a conversion error naming the source and record, and a
  // field of another descriptor a layout error, as for read_records.
  std::int32_t integer(const RecordSource& in, std::size_t field) const;
  // An Fw.d or Dw.d field, the same way.
  double real(const RecordSource& in, std::size_t field) const;

 private:
  struct Field {
    std::size_t column;
    std::size_t width;
    Item item;
    // The descriptor reads a real, or a decimal integer, from a field of
    // its own width: what integer() and real() convert directly.
    bool reads_real;
    bool reads_decimal_integer;
  };
  std::vector<Field> fields_;
};

}  // namespace record_io
