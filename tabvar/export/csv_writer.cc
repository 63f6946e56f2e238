#include "tabvar/export/csv_writer.h"

#include <utility>

#include "tabvar/export/export_text.h"

namespace tabvar {

CsvWriter::CsvWriter(char separator) : separator_(separator) {}

bool CsvWriter::needs_quotes(std::string_view text) const {
  // One pass of four comparisons a byte: find_first_of would search the
  // set of specials once for every byte of the field.
  for (const char c : text) {
    if (c == separator_ || c == '"' || c == '\r' || c == '\n') return true;
  }
  return false;
}

void CsvWriter::field(std::string_view text) {
  if (!at_record_start_) out_ += separator_;
  at_record_start_ = false;
  if (!needs_quotes(text)) {
    out_ += text;
    return;
  }
  out_ += '"';
  for (const char c : text) {
    if (c == '"') out_ += '"';
    out_ += c;
  }
  out_ += '"';
}

void CsvWriter::text_field(std::string_view latin1) {
  field(utf8_text(latin1));
}

void CsvWriter::number_field(std::string text) {
  if (separator_ == ';') {
    for (char& c : text) {
      if (c == '.') c = ',';
    }
  }
  field(text);
}

void CsvWriter::empty_fields(int count) {
  for (int i = 0; i < count; ++i) field({});
}

void CsvWriter::end_record() {
  out_ += "\r\n";
  at_record_start_ = true;
}

std::string CsvWriter::take() {
  return std::move(out_);
}

}  // namespace tabvar
