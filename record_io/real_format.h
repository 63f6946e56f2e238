// Output conversions with the edit modes of a layout: every real form
// (F, E, D, ES, EN, G) under a scale factor, a rounding mode and the
// plus sign, and the integer forms I with a minimum of digits and B, O,
// Z. Exact: the stored double is rounded by the active mode, to the last
// digit shown.
//
//   E12.4 of 1234.5678       -> "  0.1235E+04"
//   ES12.4                   -> "  1.2346E+03"
//   EN12.4                   -> "  1.2346E+03"    exponent a multiple of 3
//   G12.4                    -> "   1235.    "    F editing, 4 blanks after
//   1PE12.4                  -> "  1.2346E+03"
//   E12.4E3 of 1.0e-100      -> " 0.1000E-099"
//   E11.4 of 1.0e100         -> " 0.1000+101"    no letter past two digits
//   2PF8.2 of 1.5            -> "  150.00"
//   RU F5.1 of 0.01          -> "  0.1"; RD -> "  0.0"
//   SP I4 of 7               -> "  +7"
//   I5.3 of 7                -> "  007";  I3.0 of 0 -> "   "
//   Z8 of 255                -> "      FF";  Z8 of -1 -> "FFFFFFFF" (the 32 bits)
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "record_io/layout.h"

namespace record_io {

enum class RealForm : std::uint8_t {
  fixed,        // Fw.d
  exponent,     // Ew.d[Ee]
  d_exponent,   // Dw.d
  scientific,   // ESw.d[Ee]
  engineering,  // ENw.d[Ee]
  general,      // Gw.d[Ee]
};

// How one real field is edited: its form and d, e, and the modes in effect.
struct RealEdit {
  RealForm form = RealForm::fixed;
  int digits = 0;           // d
  int exponent_digits = 0;  // e of Ee; 0 when the descriptor has none
  int scale = 0;            // k of kP
  Rounding rounding = Rounding::nearest_even;
  bool plus = false;  // SP in effect: "+" where no "-" is written
};

//   scale_allowed(4, 5) -> true     scale_allowed(4, 6) -> false   (E12.4: 6P refused)
//   scale_allowed(4, -3) -> true    scale_allowed(4, -4) -> false
// Whether E or D editing (G's included) takes the scale factor k with d
// digits: k = 0, or -d < k < d + 2. ES and EN ignore the scale factor,
// F takes any.
bool scale_allowed(int digits, int scale);

//   format_real(1234.5678, {RealForm::scientific, 4}, 12 columns)   "  1.2346E+03"
//   format_real(-0.001, {RealForm::fixed, 2}, 6 columns)             "  0.00" (no "-" on a zero)
//   format_real(1e10, {RealForm::fixed, 2}, 8 columns)               "********"
//   format_real(1.0, {RealForm::exponent, 4, 0, 6}, 12 columns)      false: 6P with E12.4
// Writes the value into the field of out.size() columns (w). False, the
// field untouched, when E or D editing meets a scale factor it cannot
// take. A field that cannot hold the value is all asterisks; NaN and the
// infinities are written as "NaN", "Infinity", "-Infinity" (with SP
// "+Infinity") right-justified and cut to w.
bool format_real(double value, const RealEdit& edit, std::span<char> out);

//   format_real_minimal(0.5, {RealForm::fixed, 3})       -> "0.500"
//   format_real_minimal(-12.25, {RealForm::fixed, 2})    -> "-12.25"
// Fw.d with w = 0: the text alone, as few columns as hold it ("0.500",
// "-12.25", with SP "+0.500"). Empty when the scale factor is refused.
std::string format_real_minimal(double value, const RealEdit& edit);

//   format_integer(7, 3, false, 5 columns)     "  007"
//   format_integer(7, -1, true, 4 columns)     "  +7"
//   format_integer(0, 0, false, 3 columns)     "   "
//   format_integer(123, -1, false, 2 columns)  "**"
// Iw.m: at least m digits (leading zeros); m = 0 and a zero value give w
// blanks. `min_digits` below 0 means no m (at least one digit).
void format_integer(std::int32_t value, int min_digits, bool plus, std::span<char> out);

//   format_based(255, 4, -1, 8 columns)   "      FF"     Z8
//   format_based(5, 1, 6, 8 columns)      "  000101"     B8.6
//   format_based(-1, 3, -1, 11 columns)   "37777777777"  O11: the 32 bits of -1
//   format_based(256, 4, -1, 2 columns)   "**"
// Bw.m, Ow.m, Zw.m: the 32 bits of the value (two's complement) in base
// 2^bits_per_digit (1, 3 or 4), upper-case letters, at least m digits.
void format_based(std::int32_t value, int bits_per_digit, int min_digits, std::span<char> out);

}  // namespace record_io
