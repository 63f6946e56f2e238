// The texts of value cells. The text report shows every value in a cell
// of exactly 10 columns, made by one in-memory write with the row's cell
// layout, so the value blocks stay aligned whatever the value:
//
//   exponent_cell(123.4)         -> "  0.12D+03"   (D10.2)
//   fixed_cell(-1.0)             -> "    -1.000"   (F10.3)
//   t_statistic_cell(3.14159)    -> " (   3.14)"
//   t_against_one_cell(12.3456)  -> " [  12.35]"   below 999 in magnitude
//   t_against_one_cell(1234.4)   -> " [  1234.]"   999 and above, and NaN
//   lam_cell(3)                  -> "    LAM 3 "
//   lam_cell(12)                 -> "   LAM 12 "
//
// Formats without fixed columns show the same rounding without the width
// (plain_cell_text): "0.12e+03", "-1.000", "(3.14)", "[1234.]", "LAM 3".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tabvar/model/report_model.h"

namespace tabvar {

using Cell = std::array<char, 10>;

inline constexpr Cell kBlankCell = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

Cell exponent_cell(double value);
Cell fixed_cell(double value);
Cell t_statistic_cell(double value);
Cell t_against_one_cell(double value);
Cell lam_cell(std::int32_t group);

// The name of a cell layout as exports document it: "D10.2", "F10.3",
// "F10.2", "I10", "(F7.2)", "[F7.2]" (F7.0 from 999 on), "LAM".
std::string_view cell_layout_name(CellLayout layout);

// The text report's cell of a model cell: blanks when absent, the word
// Fixed (French Fixe) for a fixed parameter.
Cell text_cell(const ModelCell& cell, CellLayout layout, Language language);

// The same rounding without the 10-column field: no overflow asterisks,
// D exponents written with e, no padding. Empty when absent.
std::string plain_cell_text(const ModelCell& cell, CellLayout layout, Language language);

}  // namespace tabvar
