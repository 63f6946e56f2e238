// The values of list-directed input, one at a time, as they are written:
// separated by commas, blanks or record ends, each perhaps repeated, with
// null values and the slash that ends the list. What a value means is up
// to the item it goes to (list_reader.h); the scanner only cuts the text.
//
//   1 2.5,'it''s'      -> "1", "2.5", quoted "it's"
//   3*7 2*             -> "7" three times, then two null values
//   1,,3               -> "1", null, "3"
//   ,5                 -> null, "5"             a comma first stands after a null
//   1 / 2              -> "1", then the end of the list
//   'two               -> quoted "twolines", a quoted value going on in
//   lines'                the next record (the record end adds nothing)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "record_io/record_reader.h"
#include "record_io/record_source.h"

namespace record_io {

// Repeat counts above this are taken as this: no read has that many items.
inline constexpr long kMaxListRepeat = 1L << 40;

struct ListValue {
  enum class Form : std::uint8_t {
    constant,      // a value: `text`
    null,          // ",," or "r*": the item keeps what it held
    slash,         // "/": the list ends here, later items keep what they held
    end_of_input,  // no record left, where the caller allowed that
  };

  Form form = Form::null;
  long repeat = 1;      // r of "r*c" and "r*"; 1 for a value written once
  bool quoted = false;  // written between apostrophes or double quotes
  std::string text;     // a constant's characters, delimiters and doubled delimiters undone
  std::string written;  // the value as written, cut to kQuotedTextLength, for diagnostics
  long record = 0;      // the record the value begins in
};

class ListScanner {
 public:
  explicit ListScanner(RecordSource& in) : in_(in) {}

  // Reads the first record of the list: false at end of input when `end`
  // is allowed, a fatal error otherwise.
  bool start(EndOfInput end = EndOfInput::fatal);

  // The next value, reading further records as needed: a record end
  // separates values as a blank does. At end of input the value is
  // Form::end_of_input when `end` is allowed; otherwise the end is a fatal
  // error (Failure::end_of_file). After a slash every call returns the
  // slash again and reads nothing. A repeat count of 0 and a quoted value
  // followed by anything but a separator are conversion errors.
  ListValue next(EndOfInput end = EndOfInput::fatal);

 private:
  bool at_record_end() const { return position_ >= record_.size(); }
  bool next_record();
  ListValue scan_value();
  void scan_quoted(ListValue& value);
  [[noreturn]] void fail(const ListValue& value, std::string detail) const;

  RecordSource& in_;
  std::string_view record_;
  std::size_t position_ = 0;
  bool after_value_ = false;  // a value or null since the start or the last comma
  bool ended_ = false;        // a slash has ended the list
};

}  // namespace record_io
