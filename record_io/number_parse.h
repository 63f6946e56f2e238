// Input conversions of the numeric descriptors (blanks ignored).
//
//   parse_integer(" 1 2")              -> 12       "    " -> 0    "12a " -> error
//   parse_real("       12345", 4)      -> 1.2345   no point: the last d digits are the fraction
//   parse_real("  1.5d-3", 12)         -> 0.0015   exponent letter E, D or Q, or a bare sign
//   parse_real("1.5-3", 12)            -> 0.0015   a sign after the mantissa opens the exponent
//   parse_real("1.5E", 12)             -> 1.5      an exponent without digits is 0
//   parse_real("0.5D+400", 12)         -> error    too large for a double
//   parse_real("-1E-400", 12)          -> -0.0     too small: a zero of the value's sign
//
// Only byte 32 is a blank: tabs, NULs and bytes above 127 are errors.
// Fields of any length are read without allocating.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace record_io {

//   parse_integer("  -12") -> -12     parse_integer("+7 ") -> 7
//   parse_integer("2147483648") -> nullopt (beyond 32 bits)   parse_integer("1.0") -> nullopt
// nullopt when the field is not a valid Iw field or is outside 32 bits.
std::optional<std::int32_t> parse_integer(std::string_view field);

// nullopt when the field is not a valid Fw.d / Dw.d field or its magnitude
// is too large for a double. `digits` is d (a negative d counts as 0).
// A field without any mantissa digit gives +0.0. E, ES, EN and G read the
// same forms. A scale factor k divides the value by 10^k when the field
// has no exponent:
//   parse_real("  150.", 2, 2)         -> 1.5      2P: no exponent, the value / 100
//   parse_real(" 1.5E2", 2, 2)         -> 150      an exponent: k ignored
std::optional<double> parse_real(std::string_view field, int digits, int scale = 0);

//   parse_based("  ff", 4) -> 255     parse_based("101", 1) -> 5    parse_based("777", 3) -> 511
//   parse_based("FFFFFFFF", 4) -> -1  parse_based("12", 1) -> nullopt
//   parse_based("100000000", 4) -> nullopt (33 bits)   parse_based("-1", 4) -> nullopt
// Bw, Ow, Zw: digits of base 2^bits_per_digit (1, 3 or 4; hexadecimal in
// either case), blanks ignored, no sign; up to 32 bits, read as the bits
// of a two's-complement integer ("FFFFFFFF" is -1). A field of blanks is
// 0. nullopt for anything else.
std::optional<std::int32_t> parse_based(std::string_view field, int bits_per_digit);

//   parse_logical("  .true.") -> true   parse_logical("F00") -> false
//   parse_logical("   ") -> nullopt     parse_logical("yes") -> nullopt
// Lw: optional blanks, an optional point, then T or F in either case; the
// rest of the field is not looked at ("  .true." and "F00" read).
// nullopt for anything else, a field of blanks included.
std::optional<bool> parse_logical(std::string_view field);

}  // namespace record_io
