// The coefficient plot as an <svg> element, for the SVG export (which
// adds the XML declaration) and for the HTML page (which inlines it).
#pragma once

#include <string>

#include "tabvar/model/report_model.h"
#include "tabvar/model/table_options.h"

namespace tabvar {

// Appends the <svg> element to `out`; tick labels and tooltips write
// their decimals with `mark`.
void append_plot_svg(std::string& out, const ReportModel& model, DecimalMark mark);

}  // namespace tabvar
