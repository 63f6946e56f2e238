// Value cells: the 10-character texts that show one value of one variant
// in a report row. Every cell is made by one in-memory write into a
// 10-character record, so the value blocks stay aligned whatever the value.
//
//   exponent_cell(123.4)         -> "  0.12D+03"   (D10.2)
//   fixed_cell(-1.0)             -> "    -1.000"   (F10.3)
//   t_statistic_cell(3.14159)    -> " (   3.14)"
//   t_against_one_cell(12.3456)  -> " [  12.35]"   below 999 in magnitude
//   t_against_one_cell(1234.4)   -> " [  1234.]"   999 and above, and NaN
//   lam_cell(3)                  -> "    LAM 3 "
//   lam_cell(12)                 -> "   LAM 12 "
#pragma once

#include <array>
#include <cstdint>

#include "tabvar/input/run_tables.h"

namespace tabvar {

using Cell = std::array<char, 10>;

inline constexpr Cell kBlankCell = blanks<10>();

Cell exponent_cell(double value);
Cell fixed_cell(double value);
Cell t_statistic_cell(double value);
Cell t_against_one_cell(double value);
Cell lam_cell(std::int32_t group);

}  // namespace tabvar
