// Real fields written without a decimal point. An Fw.d or Dw.d field
// without one takes its last d digits as the fraction, so the "18" of a
// t-statistic in an F12.4 field reads as 0.0018: legal, and almost never
// what the writer of the file meant.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "record_io/record_source.h"
#include "tabvar/input/input_warnings.h"

namespace tabvar {

// A real field of a fixed layout, and what it holds.
struct RealField {
  std::size_t first;  // 1-based column
  std::size_t width;
  int decimals;
  char letter;  // 'F' or 'D'
  std::string_view name;
};

// The number the reader takes `text` for, written with its decimal point,
// when the field holds digits other than 0 and no point; nothing otherwise.
//   "   18", 4 -> "0.0018"    "-123456", 4 -> "-12.3456"    "18E2", 4 -> "0.0018E2"
//   "18.", 4 -> none    "  0", 4 -> none    "", 4 -> none    "18", 0 -> none
std::optional<std::string> implied_value(std::string_view text, int decimals);

// Warns about each field of the current record of `in` that holds a
// number whose value its implied decimals change, naming the field.
void check_decimal_points(InputWarnings& warnings, const record_io::RecordSource& in,
                          std::span<const RealField> fields);

}  // namespace tabvar
