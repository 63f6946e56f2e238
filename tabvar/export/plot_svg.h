// The coefficient plot as an <svg> element, for the SVG export (which
// adds the XML declaration) and for the HTML page (which inlines it).
#pragma once

#include <string>

#include "tabvar/model/report_model.h"

namespace tabvar {

std::string plot_svg_element(const ReportModel& model);

}  // namespace tabvar
