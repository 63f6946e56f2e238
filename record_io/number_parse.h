// Input conversions of the numeric descriptors (blanks ignored).
//
//   parse_integer(" 1 2")              -> 12       "    " -> 0    "12a " -> error
//   parse_real("       12345", 4)      -> 1.2345   no point: the last d digits are the fraction
//   parse_real("  1.5d-3", 12)         -> 0.0015   exponent letter E, D or Q, or a bare sign
//   parse_real("0.5D+400", 12)         -> error    too large for a double
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace record_io {

// nullopt when the field is not a valid Iw field or is outside 32 bits.
std::optional<std::int32_t> parse_integer(std::string_view field);

// nullopt when the field is not a valid Fw.d / Dw.d field or its magnitude
// is too large for a double. `digits` is d.
std::optional<double> parse_real(std::string_view field, int digits);

}  // namespace record_io
