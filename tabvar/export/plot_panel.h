// One panel of the coefficient plot: a title, groups of lines with one
// marker (and interval) per variant, reference lines, and the horizontal
// axis with its ticks under the lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tabvar/export/plot_data.h"

namespace tabvar {

// Where things go across the picture, the same for both panels.
struct PlotFrame {
  double margin = 0.0;     // left edge of titles and group headings
  double label_x = 0.0;    // left edge of line labels
  double axis_left = 0.0;  // x of the axis' low end
  double axis_width = 0.0;
  double width = 0.0;  // of the whole picture
  int variants = 0;
  double pitch = 0.0;        // height of one line
  double offset_step = 0.0;  // vertical distance between two variants' markers in a line
};

// Wide enough for the longest line label; lines tall enough for the
// markers of every variant side by side.
PlotFrame plot_frame(const PlotData& data);

// The width a text of `utf8` takes at the plot's label size, roughly.
double text_width(std::string_view utf8);

struct ReferenceLine {
  double value = 0.0;
  bool dashed = false;
};

struct PanelContent {
  std::string_view css_class;  // "t-statistics", "box-cox"
  std::string_view title;
  const std::vector<PlotGroup>* groups = nullptr;
  std::vector<ReferenceLine> references;  // always within the axis
  std::string_view empty_message;         // when there is no line
  std::string_view not_drawn;             // marks a line with a value not drawn
  std::string_view fixed_word;            // in the tooltip of a fixed parameter
  char decimal_mark = '.';                // ',' in French tick labels and tooltips
};

// Appends the panel as a <g> whose top is at `top`; returns its bottom.
double append_panel(std::string& svg, const PanelContent& panel, const PlotFrame& frame,
                    const std::vector<std::string>& variant_names, double top);

// Appends a <text> element at (x, y) holding `text` (escaped here), with
// `attributes` ("" or starting with a blank).
void append_text_element(std::string& svg, double x, double y, std::string_view text,
                         std::string_view attributes = "");

}  // namespace tabvar
