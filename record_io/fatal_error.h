// A fatal error of the record machinery or of a program built on it.
//
// The library never ends the process: it throws FatalError, and the
// program's main writes one diagnostic line and exits with status 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace record_io {

// The most bytes of offending text (a layout's rest, a namelist field) a
// diagnostic quotes, so that a huge record never makes a huge message.
inline constexpr std::size_t kQuotedTextLength = 80;

enum class Failure : std::uint8_t {
  layout,           // a layout text that breaks the notation
  end_of_file,      // a record was required and the input had none
  conversion,       // a field that its descriptor cannot read
  namelist,         // a namelist group that cannot be read
  record_overflow,  // an in-memory write beyond its buffer or past one record
  open,             // a named file that cannot be opened
  write,            // standard output refused a write
  limit,            // input beyond a table of the program
};

// "layout error", "end of file", ...
std::string_view failure_name(Failure kind);

class FatalError : public std::runtime_error {
 public:
  // stream: "standard input", "standard output", "file \"name\"", or empty.
  // record: 1-based record number within the stream, 0 when there is none.
  // field: the offending field or text, empty when there is none.
  FatalError(Failure kind, std::string stream, long record, std::string detail,
             std::string field = {}, bool has_field = false);

  Failure kind() const { return kind_; }
  const std::string& stream() const { return stream_; }
  long record() const { return record_; }
  const std::string& detail() const { return detail_; }
  const std::string& field() const { return field_; }
  bool has_field() const { return has_field_; }

  // The one-line diagnostic without line end:
  //   numtab: write error: standard output: No space left on device
  //   tabvar: conversion error: file "r1.dat", record 2: I5 cannot read the field: "  1x2"
  // Control bytes and bytes above 126 of the field are shown as \xNN.
  std::string diagnostic(std::string_view program) const;

 private:
  Failure kind_;
  std::string stream_;
  long record_;
  std::string detail_;
  std::string field_;
  bool has_field_;
};

// How a stream is named in diagnostics.
std::string file_stream_name(std::string_view file_name);

}  // namespace record_io
