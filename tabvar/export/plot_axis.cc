#include "tabvar/export/plot_axis.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tabvar {

namespace {

constexpr double kStepsWanted = 5.0;

// The smallest of 1, 2, 5, 10 times a power of ten not below `raw`.
double round_step(double raw) {
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double scaled = raw / magnitude;
  for (const double nice : {1.0, 2.0, 5.0}) {
    if (scaled <= nice * (1.0 + 1e-9)) return nice * magnitude;
  }
  return 10.0 * magnitude;
}

std::string chars(double value, std::chars_format format, int precision) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  return std::string(buffer, result.ptr);
}

}  // namespace

bool plottable(double value) {
  return std::isfinite(value) && std::fabs(value) <= kLargestPlotted;
}

PlotAxis nice_axis(std::span<const double> values) {
  double low = 0.0;
  double high = 0.0;
  bool any = false;
  for (const double value : values) {
    if (!plottable(value)) continue;
    low = any ? std::min(low, value) : value;
    high = any ? std::max(high, value) : value;
    any = true;
  }
  if (!any) {
    low = -1.0;
    high = 1.0;
  } else if (low == high) {
    // One value: a range around it of a tenth of its size, or of 1 at 0.
    const double half = low == 0.0 ? 1.0 : std::fabs(low) / 10.0;
    low -= half;
    high += half;
  }
  const double raw = (high - low) / kStepsWanted;  // finite: both within kLargestPlotted
  PlotAxis axis;
  axis.step = raw > 0.0 && std::isfinite(raw) ? round_step(raw) : 1.0;
  // Subnormal spreads have no power of ten below them: a unit step then.
  if (!(axis.step > 0.0) || !std::isfinite(axis.step)) axis.step = 1.0;
  const double first = std::floor(low / axis.step);
  double last = std::ceil(high / axis.step);
  if (last <= first) last = first + 1.0;
  axis.low = first * axis.step;
  axis.high = last * axis.step;
  // An integer count: near 1e16 and beyond, adding 1.0 to a double tick
  // index no longer moves it. The count is small by construction; the cap
  // only guards against a spread too narrow for the values' magnitude.
  constexpr double kMostTicks = 50;
  const int count = static_cast<int>(std::min(last - first, kMostTicks));
  for (int k = 0; k <= count; ++k) {
    const double tick = (first + k) * axis.step;
    axis.ticks.push_back(tick == 0.0 ? 0.0 : tick);  // no "-0"
  }
  return axis;
}

double axis_position(const PlotAxis& axis, double value, double left, double width) {
  const double fraction = value / (axis.high - axis.low) - axis.low / (axis.high - axis.low);
  return left + fraction * width;
}

std::string tick_label(double value, double step) {
  const int step_exponent = static_cast<int>(std::floor(std::log10(step) + 1e-9));
  const double magnitude = std::fabs(value);
  if (step_exponent >= -5 && magnitude < 1e7) {
    return chars(value, std::chars_format::fixed, std::max(0, -step_exponent));
  }
  if (value == 0.0) return "0";
  // Every tick is a multiple of the step: the digits down to the step's
  // exponent are the significant ones.
  const int value_exponent = static_cast<int>(std::floor(std::log10(magnitude) + 1e-9));
  return chars(value, std::chars_format::scientific, std::max(0, value_exponent - step_exponent));
}

}  // namespace tabvar
