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
  write,            // an output stream refused a write
  limit,            // input beyond a table of the program
  read,             // an input stream failed in the middle of reading
  rewind,           // an input stream cannot start over
};

// "layout error", "end of file", ...
std::string_view failure_name(Failure kind);

// Made through the function named after its kind, which takes what a
// diagnostic of that kind says:
//   throw FatalError::open(stream, std::strerror(errno));
// stream: "standard input", "standard output", "file \"name\"", ...
// record: 1-based record number within the stream, 0 when there is none.
class FatalError : public std::runtime_error {
 public:
  // "layout error: DETAIL"
  static FatalError layout(std::string detail);
  // "layout error: DETAIL: \"TEXT\"", the text cut to kQuotedTextLength and
  // quoted even when empty (the layout ended where it failed).
  static FatalError layout(std::string detail, std::string_view text);
  // "end of file: STREAM, record N: DETAIL"
  static FatalError end_of_file(std::string stream, long record, std::string detail);
  // "conversion error: STREAM, record N: DETAIL: \"FIELD\"", the field whole.
  static FatalError conversion(std::string stream, long record, std::string detail,
                               std::string field);
  // "namelist error: STREAM, record N: DETAIL: \"TEXT\"", the text cut to
  // kQuotedTextLength.
  static FatalError namelist(std::string stream, long record, std::string detail,
                             std::string_view text);
  // "record overflow: STREAM: DETAIL"
  static FatalError record_overflow(std::string stream, std::string detail);
  // "cannot open file: STREAM: REASON"
  static FatalError open(std::string stream, std::string reason);
  // "read error: STREAM: REASON"
  static FatalError read(std::string stream, std::string reason);
  // "rewind error: STREAM: REASON"
  static FatalError rewind(std::string stream, std::string reason);
  // "write error: STREAM: REASON"
  static FatalError write(std::string stream, std::string reason);
  // "limit exceeded: DETAIL", for a table of the program and no input position.
  static FatalError limit(std::string detail);
  // "limit exceeded: STREAM, record N: DETAIL"
  static FatalError limit(std::string stream, long record, std::string detail);

  // The same error with another detail, for a caller that knows more about
  // where it happened.
  FatalError with_detail(std::string detail) const;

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
  // Only the named functions make errors, so that no kind is made with
  // fields it does not report.
  FatalError(Failure kind, std::string stream, long record, std::string detail,
             std::string field = {}, bool has_field = false);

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
