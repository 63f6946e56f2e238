// What the library's own reads may know of a record source's buffer.
#pragma once

#include <cstddef>

#include "record_io/record_source.h"

namespace record_io::detail {

// Bytes a record source keeps readable past the end of its buffer's
// data; their values are unspecified.
inline constexpr std::size_t kSourceSlack = 1024;

struct RecordSourceAccess {
  // Bytes that may be read from the current record's first byte on: the
  // record, then what follows it in the buffer. Lets a field that runs
  // past the record's end be blanked by mask in whole vector steps.
  static std::size_t readable(const RecordSource& source) {
    if (source.record_.data() == nullptr) return source.record_.size();
    return source.buffer_.size() -
           static_cast<std::size_t>(source.record_.data() - source.buffer_.data());
  }
};

}  // namespace record_io::detail
