// Value cells of the HTML tables. A number is split at its decimal point:
// the integer part stays in the cell, the rest goes into a span, "-12.345"
// -> <td>-12<span class="f">.345</span></td>. The page's CSS gives every
// such span one width and right-aligns the cell, so the decimal points
// stand one under the other down a column; a number without a point
// ("120", "NaN") has an empty span and ends where the points stand. The
// words of a fixed parameter and of a LAMBDA(X) group ("Fixed", "LAM 3")
// are not numbers: they have no span and keep to the cell's right edge.
#pragma once

#include <string>
#include <string_view>

#include "tabvar/model/report_model.h"

namespace tabvar {

// Appends the integer part and the span of an ASCII number text; nothing
// for an empty text.
void append_decimal_split(std::string& out, std::string_view plain);

// Appends the <td> of the cell as the text report rounds it, empty when
// absent.
void append_value_cell(std::string& out, const ModelCell& cell, CellLayout layout,
                       Language language);

}  // namespace tabvar
