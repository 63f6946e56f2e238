/*
 * Writes one panel of the coefficient plot as SVG text. plot_frame fixes the horizontal layout and
 * the line height once, from every line label and the variant count, so both panels line up.
 * append_panel chooses an axis from the panel's own values, then writes the title, the group
 * headings, and each line's guide, label, intervals and markers from the top down. It inserts the
 * grid, reference lines and axis ahead of that body, and returns the panel's bottom so the caller
 * can stack the next panel under it.
 */
#include "tabvar/export/plot_panel.h"

#include <algorithm>
#include <charconv>

#include "tabvar/export/markup_escape.h"
#include "tabvar/export/plot_axis.h"
#include "tabvar/export/plot_marks.h"

namespace tabvar {

namespace {

constexpr double kMargin = 16.0;
constexpr double kLabelIndent = 12.0;
constexpr double kAxisWidth = 560.0;
constexpr double kRightSpace = 56.0;  // for the n/a notes
constexpr double kCharWidth = 6.8;    // average advance of a 12 px sans-serif letter
constexpr double kTitleHeight = 30.0;
constexpr double kGroupHeight = 22.0;
constexpr double kAxisHeight = 30.0;
constexpr std::string_view kInk = "#222222";
constexpr std::string_view kGrid = "#E4E4E4";

// Every '.' is replaced, so this suits number text only: "1.96" with ',' becomes "1,96".
std::string with_decimal_mark(std::string number, char mark) {
  std::replace(number.begin(), number.end(), '.', mark);
  return number;
}

// Four significant digits: enough to read a value off a tooltip.
std::string tooltip_number(double value, char mark) {
  // General format with precision 4 behaves like printf's %.4g: 0.5 gives "0.5" and 1234.56 gives
  // "1235".
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 4);
  return with_decimal_mark(std::string(buffer, result.ptr), mark);
}

// A <line> from (x1, y1) to (x2, y2); `extra` attributes start with a blank.
void append_line(std::string& svg, std::string_view css_class, int variant, double x1, double y1,
                 double x2, double y2, std::string_view stroke, std::string_view extra = "") {
  svg += "<line class=\"";
  svg += css_class;
  // A variant index of 0 adds the class "v1"; -1 leaves the variant class out, for grid, tick,
  // reference and axis lines.
  if (variant >= 0) svg += " v" + std::to_string(variant + 1);
  svg += "\" x1=\"";
  append_coordinate(svg, x1);
  svg += "\" y1=\"";
  append_coordinate(svg, y1);
  svg += "\" x2=\"";
  append_coordinate(svg, x2);
  svg += "\" y2=\"";
  append_coordinate(svg, y2);
  svg += "\" stroke=\"";
  svg += stroke;
  svg += '"';
  svg += extra;
  svg += "/>\n";
}

// Every value the axis must hold: drawable estimates, interval ends and
// the reference lines.
std::vector<double> axis_values(const PanelContent& panel) {
  std::vector<double> values;
  // The reference values are passed to nice_axis together with the estimates, so the axis is
  // chosen to hold them even when no estimate lies near them.
  for (const ReferenceLine& reference : panel.references) values.push_back(reference.value);
  for (const PlotGroup& group : *panel.groups) {
    for (const PlotLine& line : group.lines) {
      for (const auto& estimate : line.estimates) {
        if (!estimate) continue;
        values.push_back(estimate->value);
        if (estimate->interval) {
          values.push_back(estimate->interval->low);
          values.push_back(estimate->interval->high);
        }
      }
    }
  }
  return values;
}

std::string tooltip(const std::string& name, const PlotEstimate& estimate,
                    const PanelContent& panel) {
  const char mark = panel.decimal_mark;
  // For the name "price" and λ = 0.5 with interval [0.01, 0.99], this gives "price: 0.5 [0.01;
  // 0.99]". The whole text is escaped once at the end.
  std::string text = name + ": " + tooltip_number(estimate.value, mark);
  if (estimate.fixed) text += " (" + std::string(panel.fixed_word) + ")";
  if (estimate.interval) {
    text += " [" + tooltip_number(estimate.interval->low, mark) + "; " +
            tooltip_number(estimate.interval->high, mark) + "]";
  }
  return escape_markup(text);
}

// The markers and intervals of one line centred on y; true when some
// variant's value could not be drawn.
bool append_line_marks(std::string& svg, const PlotLine& line, const PanelContent& panel,
                       const PlotFrame& frame, const PlotAxis& axis,
                       const std::vector<std::string>& names, double y) {
  bool not_drawn = false;
  // The markers of one line are spread around its centre: with 3 variants the middle is 1, so
  // variants 0, 1 and 2 sit 3.5 above, on, and 3.5 below y.
  const double middle = (frame.variants - 1) / 2.0;
  const auto x_of = [&](double value) {
    return axis_position(axis, value, frame.axis_left, frame.axis_width);
  };
  for (std::size_t j = 0; j < line.estimates.size(); ++j) {
    const auto& estimate = line.estimates[j];
    if (!estimate) continue;
    // A value that cannot be plotted gets neither a marker nor an interval; it only triggers the
    // note at the end of the line.
    if (!plottable(estimate->value)) {
      not_drawn = true;
      continue;
    }
    const int variant = static_cast<int>(j);
    const double row_y = y + (variant - middle) * frame.offset_step;
    if (estimate->interval) {
      const double low = x_of(estimate->interval->low);
      const double high = x_of(estimate->interval->high);
      const std::string_view colour = variant_colour(variant);
      append_line(svg, "interval", variant, low, row_y, high, row_y, colour,
                  " stroke-width=\"1.6\"");
      // Each end of the interval gets a 6-unit upright cap.
      for (const double end : {low, high}) {
        append_line(svg, "interval-end", variant, end, row_y - 3, end, row_y + 3, colour,
                    " stroke-width=\"1.2\"");
      }
    }
    // When there are fewer names than estimates, the tooltip uses the 1-based variant number
    // instead.
    const std::string name = j < names.size() ? names[j] : std::to_string(j + 1);
    append_marker(svg, variant, x_of(estimate->value), row_y,
                  "marker v" + std::to_string(variant + 1), tooltip(name, *estimate, panel));
    svg += '\n';
  }
  return not_drawn;
}

// Ticks, tick labels and the axis line at y, with the vertical grid and
// the reference lines from `top` down to it.
void append_axis(std::string& svg, const PlotAxis& axis, const PanelContent& panel,
                 const PlotFrame& frame, double top, double y) {
  // Each tick's grid line runs from the top of the plot area down to the axis.
  for (const double tick : axis.ticks) {
    const double x = axis_position(axis, tick, frame.axis_left, frame.axis_width);
    append_line(svg, "grid", -1, x, top, x, y, kGrid);
    append_line(svg, "tick", -1, x, y, x, y + 4, kInk);
    append_text_element(svg, x, y + 16,
                        with_decimal_mark(tick_label(tick, axis.step), panel.decimal_mark),
                        " text-anchor=\"middle\"");
  }
  for (const ReferenceLine& reference : panel.references) {
    const double x = axis_position(axis, reference.value, frame.axis_left, frame.axis_width);
    if (reference.dashed) {
      append_line(svg, "reference dashed", -1, x, top, x, y, "#555555",
                  " stroke-dasharray=\"5 3\"");
    } else {
      append_line(svg, "reference", -1, x, top, x, y, "#555555", " stroke-width=\"1.2\"");
    }
  }
  append_line(svg, "axis", -1, frame.axis_left, y, frame.axis_left + frame.axis_width, y, kInk);
}

}  // namespace

// This counts code points rather than bytes, so "λ", which is two bytes long, counts as one letter
// and is 6.8 wide.
double text_width(std::string_view utf8) {
  // Continuation bytes of UTF-8 start with the bits 10.
  const auto letters = std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  return static_cast<double>(letters) * kCharWidth;
}

PlotFrame plot_frame(const PlotData& data) {
  // Labels narrower than 120 still get that much room.
  double widest = 120.0;
  for (const auto* groups : {&data.t_statistics, &data.lambdas}) {
    for (const PlotGroup& group : *groups) {
      for (const PlotLine& line : group.lines) widest = std::max(widest, text_width(line.label));
    }
  }
  PlotFrame frame;
  frame.margin = kMargin;
  frame.label_x = kMargin + kLabelIndent;
  // With the 120 minimum, axis_left is 16 + 12 + 120 + 16 = 164, and the picture is 164 + 560 + 56
  // = 780 wide.
  frame.axis_left = frame.label_x + widest + 16.0;
  frame.axis_width = kAxisWidth;
  frame.width = frame.axis_left + kAxisWidth + kRightSpace;
  frame.variants = static_cast<int>(data.variant_names.size());
  frame.offset_step = 3.5;
  // Ten variants need 3.5 × 10 + 12 = 47 per line; a single variant gives 15.5, which is raised to
  // 20.
  frame.pitch = std::max(20.0, frame.offset_step * frame.variants + 12.0);
  return frame;
}

void append_text_element(std::string& svg, double x, double y, std::string_view text,
                         std::string_view attributes) {
  svg += "<text x=\"";
  append_coordinate(svg, x);
  svg += "\" y=\"";
  append_coordinate(svg, y);
  svg += '"';
  svg += attributes;
  svg += '>';
  append_escaped(svg, text);
  svg += "</text>\n";
}

double append_panel(std::string& svg, const PanelContent& panel, const PlotFrame& frame,
                    const std::vector<std::string>& variant_names, double top) {
  // Each panel gets its own axis scale, while the horizontal frame is shared by both panels.
  const PlotAxis axis = nice_axis(axis_values(panel));
  svg += "<g class=\"panel ";
  svg += panel.css_class;
  svg += "\">\n";
  append_text_element(svg, frame.margin, top + 18, panel.title,
                      " font-size=\"15\" font-weight=\"bold\"");
  const double plot_top = top + kTitleHeight;
  double y = plot_top;
  // The lines go after the grid and reference lines, so that the markers
  // are drawn over them; the grid needs the panel's height, which only the
  // lines tell: they are written first, the grid put in front of them.
  const std::size_t grid_at = svg.size();
  // With no group at all, the empty message is centred over the axis, and 32 units are added so
  // the axis does not run into the title.
  if (panel.groups->empty()) {
    append_text_element(svg, frame.axis_left + frame.axis_width / 2, y + 20, panel.empty_message,
                        " text-anchor=\"middle\" font-style=\"italic\"");
    y += 32;
  }
  for (const PlotGroup& group : *panel.groups) {
    append_text_element(svg, frame.margin, y + 15, group.title, " font-weight=\"bold\"");
    y += kGroupHeight;
    for (const PlotLine& line : group.lines) {
      const double middle = y + frame.pitch / 2;
      append_line(svg, "guide", -1, frame.axis_left, middle, frame.axis_left + frame.axis_width,
                  middle, kGrid);
      append_text_element(svg, frame.label_x, middle + 4, line.label);
      // The note goes to the right of the axis, in the space that kRightSpace keeps free.
      if (append_line_marks(svg, line, panel, frame, axis, variant_names, middle)) {
        append_text_element(svg, frame.axis_left + frame.axis_width + 8, middle + 4,
                            panel.not_drawn, " class=\"not-drawn\"");
      }
      y += frame.pitch;
    }
  }
  std::string grid;
  append_axis(grid, axis, panel, frame, plot_top, y);
  // SVG paints elements in document order, so inserting the grid ahead of the lines puts the
  // markers on top of it.
  svg.insert(grid_at, grid);
  svg += "</g>\n";
  // kAxisHeight leaves room under the axis line for its tick labels.
  return y + kAxisHeight;
}

}  // namespace tabvar
