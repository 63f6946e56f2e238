// Records of RFC 4180 CSV, shared by the full table's and the summary
// table's writers: UTF-8 fields, every record ended by CR LF, a field
// quoted when it holds the separator, a double quote, CR or LF, with its
// double quotes doubled. With ';' as separator (SCSV) numbers take a
// decimal comma.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tabvar {

class CsvWriter {
 public:
  explicit CsvWriter(char separator);

  char separator() const { return separator_; }

  // One field of UTF-8 text.
  void field(std::string_view text);

  // One field of ISO 8859-1 text from the model.
  void text_field(std::string_view latin1);

  // A number's text ("0.25", "-1e-07", "NaN"), its decimal point a comma
  // in SCSV.
  void number_field(std::string text);

  // `count` empty fields.
  void empty_fields(int count);

  void end_record();

  void reserve(std::size_t bytes) { out_.reserve(bytes); }

  std::string take();

 private:
  // Whether the field holds the separator, a double quote, CR or LF.
  bool needs_quotes(std::string_view text) const;

  char separator_;
  bool at_record_start_ = true;
  std::string out_;
};

}  // namespace tabvar
