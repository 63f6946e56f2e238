// The horizontal axis of a plot panel: a range with round ends and round
// tick steps (1, 2 or 5 times a power of ten), chosen from the values that
// can be drawn, so that one odd value cannot make the scale unreadable.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace tabvar {

// Values beyond this magnitude, infinities and NaN are not drawn: an axis
// wide enough for them would squeeze every other marker into one point
// and leave no room for the rounding of its ends.
inline constexpr double kLargestPlotted = 1e300;

bool plottable(double value);

struct PlotAxis {
  double low = 0.0;
  double high = 1.0;
  double step = 1.0;
  std::vector<double> ticks;  // low, low + step, ..., high
};

// The axis of the plottable `values` (the others are ignored); about five
// steps. Equal or no values still give a range of nonzero width.
PlotAxis nice_axis(std::span<const double> values);

// Where `value` falls on an axis drawn from x = `left` over `width` pixels.
double axis_position(const PlotAxis& axis, double value, double left, double width);

// A tick's label with as many decimals as the step needs ("-2", "0.25"),
// or in scientific notation when the values are very large or small
// ("2e+300", "1.5e-08").
std::string tick_label(double value, double step);

}  // namespace tabvar
