// The coefficient plot as an <svg> element, for the SVG export (which
// adds the XML declaration) and for the HTML page (which inlines it).
#pragma once

#include <string>

#include "tabvar/model/report_model.h"
#include "tabvar/model/table_options.h"

namespace tabvar {

// Tick labels and tooltips write their decimals with `mark`.
std::string plot_svg_element(const ReportModel& model, DecimalMark mark);

}  // namespace tabvar
