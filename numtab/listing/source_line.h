// One line of the fixed-form source as numtab sees it: the first 72
// columns cut into the label field, the continuation column and the
// statement field, taken where they lie in the source's buffer.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "record_io/record_reader.h"
#include "record_io/record_source.h"

namespace numtab {

using LabelField = std::array<char, 5>;

struct SourceLine {
  record_io::FieldText label_field;     // columns 1-5
  record_io::FieldText statement_head;  // columns 7-11
  record_io::FieldText statement_rest;  // columns 12-72
};

// The source line layout "(A5,A1,A5,A61)" prepared for reading in place.
class SourceLineFields {
 public:
  explicit SourceLineFields(const record_io::Layout& source_line) : fields_(source_line) {}
  // The current record of `in`, valid until its next read.
  SourceLine line(const record_io::RecordSource& in) const {
    const std::string_view record = in.record();
    return {fields_.text(record, 0), fields_.text(record, 2), fields_.text(record, 3)};
  }

 private:
  record_io::InPlaceFields fields_;
};

// Columns 1-16 of a line, blanks past its end (RecordSource::record_head):
// what the listing tests on every line, the label field (columns 1-5) and
// columns 7-11, without cutting the line into fields.
using LineHead = record_io::RecordSource::Head;

// Only the exact lower-case "end" in columns 7-9, followed by blanks in
// columns 10 and 11, closes a module; the rest of the line is not looked at.
// Asked of every line: kept inline, two comparisons of packed columns.
inline bool ends_module(const LineHead& head) {
  constexpr std::uint64_t kColumns7To8 = 'e' | 'n' << 8;  // the high two bytes of `first`
  constexpr std::uint64_t kColumns9To11 = 'd' | ' ' << 8 | ' ' << 16;  // the low three of `second`
  return (head.first >> 48) == kColumns7To8 && (head.second & 0xFFFFFF) == kColumns9To11;
}

}  // namespace numtab
