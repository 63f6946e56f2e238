// List-directed input: values separated by commas, blanks or record ends
// (list_scanner.h), each converted for the variable it goes to.
//
//   std::int32_t n = 0;  double x = 0.0;  std::array<char, 6> name{};  bool ok = false;
//   read_list(in, {n, x, name, ok});
//     3 2.5 'Smith' T        n = 3, x = 2.5, name = "Smith ", ok = true
//     3, 1.5E2,              n = 3, x = 150.0, name and ok from the next record
//     ,, Jones .false.       n and x keep their values, name = "Jones ", ok = false
//     2*7 /                  n = 7 and x = 7.0; name and ok keep their values
//     3 abc                  conversion error: ..., record 1: list item 2: not a real number: "abc"
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "record_io/record_reader.h"
#include "record_io/record_source.h"
#include "record_io/values.h"

namespace record_io {

// One read operation: fills the variables in order from the values that
// start at the next record of `in`, reading as many records as they take.
// A null value leaves its variable as it was; a slash ends the read and
// leaves the variables after it as they were; values after the last
// variable, and the rest of the record where the read ends, are not read:
// the next read starts with the following record.
//
// A value goes to an integer as the I input reads it (an optional sign and
// digits), to a double as the F and E inputs read it (no implied
// decimals), to a logical as the L input reads it (T, .TRUE., F, .false.),
// and to a character variable as its characters, cut to the variable's
// length or padded with blanks. End of input before the first
// record returns end_of_input when `end` is allowed; otherwise, and
// always later, it is a fatal error (Failure::end_of_file). A value that
// does not convert, or a quoted value for a number or a logical, is a conversion error
// naming the record, the item and the value as written.
ReadResult read_list(RecordSource& in, std::span<const Target> targets,
                     EndOfInput end = EndOfInput::fatal);
inline ReadResult read_list(RecordSource& in, std::initializer_list<Target> targets,
                            EndOfInput end = EndOfInput::fatal) {
  return read_list(in, std::span<const Target>(targets.begin(), targets.size()), end);
}

// The conversions of an unquoted value, alone; nullopt when it does not
// read as that kind.
//   list_integer("-12") -> -12      list_integer("1.5") -> nullopt
//   list_real("1.5D3")  -> 1500.0   list_real("7") -> 7.0    list_real("E5") -> nullopt
//   list_logical(".TRUE.") -> true  list_logical("f") -> false  list_logical("Tuesday") -> true
std::optional<std::int32_t> list_integer(std::string_view text);
std::optional<double> list_real(std::string_view text);
// As the L input: an optional point, then T or F in either case; the rest
// is not read.
std::optional<bool> list_logical(std::string_view text);

}  // namespace record_io
