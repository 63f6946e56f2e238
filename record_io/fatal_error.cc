/*
 * Builds the library's fatal errors and their one-line diagnostics. Each named factory passes the
 * private constructor only the parts its kind reports. The constructor composes the what() text
 * once from kind, stream, record and detail, and keeps those parts for the accessors. diagnostic
 * adds the program name in front and the quoted field at the end, escaping the field with
 * printable_bytes, which file_stream_name also uses for file names.
 */
#include "record_io/fatal_error.h"

#include <cstdio>
#include <utility>

#include "record_io/printable_bytes.h"

namespace record_io {

// Gives the fixed name that starts every message; a value cast from outside the enumerators falls
// through to the plain "error".
std::string_view failure_name(Failure kind) {
  switch (kind) {
    case Failure::layout: return "layout error";
    case Failure::end_of_file: return "end of file";
    case Failure::conversion: return "conversion error";
    case Failure::namelist: return "namelist error";
    case Failure::record_overflow: return "record overflow";
    case Failure::open: return "cannot open file";
    case Failure::write: return "write error";
    case Failure::limit: return "limit exceeded";
    case Failure::read: return "read error";
    case Failure::rewind: return "rewind error";
  }
  return "error";
}

namespace {

// Leaves out each empty or zero part: conversion, "file \"r1.dat\"", 2 and "I5 cannot read" give
// conversion error: file "r1.dat", record 2: I5 cannot read, while no stream and record 3 give end
// of file: record 3.
std::string compose(Failure kind, const std::string& stream, long record, const std::string& detail) {
  std::string text(failure_name(kind));
  if (!stream.empty()) text += ": " + stream;
  if (record > 0) text += (stream.empty() ? ": record " : ", record ") + std::to_string(record);
  if (!detail.empty()) text += ": " + detail;
  return text;
}

}  // namespace

// Keeps printable ASCII except the backslash, which becomes \x5C so that every backslash in the
// output begins an escape; a tab byte between a and b gives a\x09b.
std::string printable_bytes(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127 && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

// The base message is composed from the parameters before stream and detail are moved into the
// members; has_field_ is initialised after field_ in declaration order, so a non-empty field is
// reported even when has_field is false.
FatalError::FatalError(Failure kind, std::string stream, long record, std::string detail,
                       std::string field, bool has_field)
    : std::runtime_error(compose(kind, stream, record, detail)),
      kind_(kind),
      stream_(std::move(stream)),
      record_(record),
      detail_(std::move(detail)),
      field_(std::move(field)),
      has_field_(has_field || !field_.empty()) {}

FatalError FatalError::layout(std::string detail) {
  return FatalError(Failure::layout, {}, 0, std::move(detail));
}

FatalError FatalError::layout(std::string detail, std::string_view text) {
  return FatalError(Failure::layout, {}, 0, std::move(detail),
                    std::string(text.substr(0, kQuotedTextLength)), true);
}

FatalError FatalError::end_of_file(std::string stream, long record, std::string detail) {
  return FatalError(Failure::end_of_file, std::move(stream), record, std::move(detail));
}

FatalError FatalError::conversion(std::string stream, long record, std::string detail,
                                  std::string field) {
  return FatalError(Failure::conversion, std::move(stream), record, std::move(detail),
                    std::move(field), true);
}

FatalError FatalError::namelist(std::string stream, long record, std::string detail,
                                std::string_view text) {
  return FatalError(Failure::namelist, std::move(stream), record, std::move(detail),
                    std::string(text.substr(0, kQuotedTextLength)), true);
}

FatalError FatalError::record_overflow(std::string stream, std::string detail) {
  return FatalError(Failure::record_overflow, std::move(stream), 0, std::move(detail));
}

FatalError FatalError::open(std::string stream, std::string reason) {
  return FatalError(Failure::open, std::move(stream), 0, std::move(reason));
}

FatalError FatalError::read(std::string stream, std::string reason) {
  return FatalError(Failure::read, std::move(stream), 0, std::move(reason));
}

FatalError FatalError::rewind(std::string stream, std::string reason) {
  return FatalError(Failure::rewind, std::move(stream), 0, std::move(reason));
}

FatalError FatalError::write(std::string stream, std::string reason) {
  return FatalError(Failure::write, std::move(stream), 0, std::move(reason));
}

FatalError FatalError::limit(std::string detail) {
  return FatalError(Failure::limit, {}, 0, std::move(detail));
}

FatalError FatalError::limit(std::string stream, long record, std::string detail) {
  return FatalError(Failure::limit, std::move(stream), record, std::move(detail));
}

// Keeps kind, stream, record and field, and composes the message again so that what() shows the
// new detail.
FatalError FatalError::with_detail(std::string detail) const {
  return FatalError(kind_, stream_, record_, std::move(detail), field_, has_field_);
}

// The field is escaped here and not when stored, so field() still returns its raw bytes.
std::string FatalError::diagnostic(std::string_view program) const {
  std::string line(program);
  line += ": ";
  line += what();
  if (has_field_) line += ": \"" + printable_bytes(field_) + "\"";
  return line;
}

std::string file_stream_name(std::string_view file_name) {
  return "file \"" + printable_bytes(file_name) + "\"";
}

}  // namespace record_io
