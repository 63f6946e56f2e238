// One line of the fixed-form source as numtab sees it: the first 72
// columns cut into the label field, the continuation column and the
// statement field, taken where they lie in the source's buffer.
#pragma once

#include <array>
#include <string_view>

#include "record_io/record_reader.h"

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

// Only the exact lower-case "end" in columns 7-9, followed by blanks in
// columns 10 and 11, closes a module; the rest of the line is not looked at.
// Asked of every line: kept inline.
inline bool ends_module(const SourceLine& line) {
  return line.statement_head == "end  ";
}

}  // namespace numtab
