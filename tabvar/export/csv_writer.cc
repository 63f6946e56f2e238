#include "tabvar/export/csv_writer.h"

#include <utility>

#include "tabvar/export/export_text.h"

namespace tabvar {

CsvWriter::CsvWriter(char separator)
    : separator_(separator), specials_{separator, '"', '\r', '\n'} {}

void CsvWriter::field(std::string_view text) {
  if (!at_record_start_) out_ += separator_;
  at_record_start_ = false;
  if (text.find_first_of(specials_) == std::string_view::npos) {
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
