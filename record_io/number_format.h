// Output conversions of the numeric descriptors, each into a field of
// exactly `out.size()` columns (w). Exact: the stored double is rounded
// to nearest with ties to even.
//
//   format_integer(-7, 3)           -> " -7"      too wide -> "***"
//   format_fixed(0.125, 5, 2)       -> " 0.12"    F5.2
//   format_fixed(-0.0004, 10, 3)    -> "     0.000"
//   format_fixed(0.5, 4, 3)         -> ".500"     the leading zero only when it fits
//   format_exponent(123.4, 10, 2)   -> "  0.12D+03"
//   format_exponent(1.0e100, 10, 2) -> "  0.10+101"
//   format_exponent(9.6, 8, 0)      -> "  0.D+02" no mantissa digit: the exponent
//                                      of the value rounded to one digit
//   non-finite: "NaN", "Infinity", "-Infinity" right-justified, cut to w
//
// A zero-width field is left alone; a negative `digits` counts as 0. No
// allocation, whatever w and d (both at most 32767).
#pragma once

#include <cstdint>
#include <span>

namespace record_io {

void format_integer(std::int32_t value, std::span<char> out);         // Iw
void format_fixed(double value, int digits, std::span<char> out);     // Fw.d
void format_exponent(double value, int digits, std::span<char> out);  // Dw.d

}  // namespace record_io
