// Numbers as a paper shows them, apart from the text report's fixed
// cells: a set number of decimals, or a few significant digits, with the
// decimal mark of the table's language.
//
//   fixed_decimals(0.08317, 3, point)    -> "0.083"
//   fixed_decimals(-1234.5, 2, comma)    -> "-1234,50"
//   significant_digits(0.08317, 3, ...)  -> "0.0832"
//   significant_digits(1234.56, 3, ...)  -> "1235"       (the integer digits kept)
//   significant_digits(9.996, 3, ...)    -> "10.0"
//   significant_digits(1.5e-7, 3, ...)   -> "1.50e-07"   (below 1e-6 and from 1e9 on)
//   level_text(0.1, comma)               -> "0,10"       (at least two decimals)
//
// A value that rounds to zero loses its sign ("0.000", never "-0.000").
// Values that are not finite read "NaN", "Inf", "-Inf".
#pragma once

#include <string>

#include "tabvar/model/table_options.h"

namespace tabvar {

std::string fixed_decimals(double value, int decimals, DecimalMark mark);

std::string significant_digits(double value, int digits, DecimalMark mark);

// A significance level as a note states it.
std::string level_text(double level, DecimalMark mark);

// The text with its decimal points made `mark`.
std::string with_decimal_mark(std::string text, DecimalMark mark);

}  // namespace tabvar
