#include "record_io/fatal_error.h"

#include <cstdio>

namespace record_io {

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
  }
  return "error";
}

namespace {

std::string compose(Failure kind, const std::string& stream, long record, const std::string& detail) {
  std::string text(failure_name(kind));
  if (!stream.empty()) text += ": " + stream;
  if (record > 0) text += (stream.empty() ? ": record " : ", record ") + std::to_string(record);
  if (!detail.empty()) text += ": " + detail;
  return text;
}

std::string printable(std::string_view bytes) {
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

}  // namespace

FatalError::FatalError(Failure kind, std::string stream, long record, std::string detail,
                       std::string field, bool has_field)
    : std::runtime_error(compose(kind, stream, record, detail)),
      kind_(kind),
      stream_(std::move(stream)),
      record_(record),
      detail_(std::move(detail)),
      field_(std::move(field)),
      has_field_(has_field || !field_.empty()) {}

std::string FatalError::diagnostic(std::string_view program) const {
  std::string line(program);
  line += ": ";
  line += what();
  if (has_field_) line += ": \"" + printable(field_) + "\"";
  return line;
}

std::string file_stream_name(std::string_view file_name) {
  return "file \"" + printable(file_name) + "\"";
}

}  // namespace record_io
