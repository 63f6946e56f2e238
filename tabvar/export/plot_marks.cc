#include "tabvar/export/plot_marks.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <system_error>
#include <utility>
#include <vector>

namespace tabvar {

namespace {

// Each colour stands at least 3.8:1 against the white page (WCAG 2's
// contrast for graphics asks 3:1) and at least 30 CIELAB units from every
// other; the first four stay apart for readers with red-green deficiency.
constexpr std::array<std::string_view, kVariantStyles> kPalette = {
    "#D55E00",  // vermillion
    "#2A88C6",  // sky blue
    "#008F68",  // bluish green
    "#B3183C",  // crimson
    "#1B3F8B",  // navy
    "#977F00",  // dark gold
    "#C2549A",  // reddish purple
    "#000000",  // black
    "#7A4FBF",  // violet
    "#6F6F6F",  // grey
};

constexpr double kRadius = 4.5;
constexpr std::string_view kOutline = R"( stroke="#333333" stroke-width="0.6")";

using Points = std::vector<std::pair<double, double>>;

// `corners` points on a circle of `radius`, the first straight up; with
// `inner` > 0 every other point lies on the inner circle (a star).
Points regular(int corners, double radius, double inner = 0.0) {
  Points points;
  for (int k = 0; k < corners; ++k) {
    const double angle = 2.0 * std::numbers::pi * k / corners;
    const double r = inner > 0.0 && k % 2 == 1 ? inner : radius;
    points.emplace_back(r * std::sin(angle), -r * std::cos(angle));
  }
  return points;
}

Points plus_sign(bool turned) {
  constexpr double t = 0.38;
  Points points = {{-t, -1.25}, {t, -1.25}, {t, -t}, {1.25, -t}, {1.25, t},   {t, t},
                   {t, 1.25},   {-t, 1.25}, {-t, t}, {-1.25, t}, {-1.25, -t}, {-t, -t}};
  if (turned) {
    const double c = std::numbers::sqrt2 / 2.0;
    for (auto& point : points) {
      point = {c * (point.first - point.second), c * (point.first + point.second)};
    }
  }
  return points;
}

// The outline of shape `shape` around the origin, in units of kRadius.
Points make_shape(int shape) {
  switch (shape) {
    case 2:
      return {{0.0, -1.2}, {1.1, 0.7}, {-1.1, 0.7}};
    case 3:
      return {{0.0, -1.35}, {1.05, 0.0}, {0.0, 1.35}, {-1.05, 0.0}};
    case 4:
      return {{0.0, 1.2}, {1.1, -0.7}, {-1.1, -0.7}};
    case 5:
      return plus_sign(false);
    case 6:
      return plus_sign(true);
    case 7:
      return regular(10, 1.35, 0.55);
    case 8:
      return regular(5, 1.15);
    default:
      return regular(6, 1.1);
  }
}

// The outlines of every shape, computed once.
const Points& shape_points(int shape) {
  static const std::array<Points, kVariantStyles> kShapes = [] {
    std::array<Points, kVariantStyles> shapes;
    for (int k = 0; k < kVariantStyles; ++k) shapes[static_cast<std::size_t>(k)] = make_shape(k);
    return shapes;
  }();
  return kShapes[static_cast<std::size_t>(shape)];
}

// Appends ` name="` and the coordinate, and the closing quote.
void append_attribute(std::string& svg, std::string_view name, double value) {
  svg += ' ';
  svg += name;
  svg += "=\"";
  append_coordinate(svg, value);
  svg += '"';
}

}  // namespace

std::string_view variant_colour(int variant) {
  return kPalette[static_cast<std::size_t>(variant % kVariantStyles)];
}

void append_marker(std::string& svg, int variant, double x, double y, std::string_view css_class,
                   std::string_view tooltip) {
  const int shape = variant % kVariantStyles;
  std::string_view name = "polygon";
  if (shape == 0) {
    name = "circle";
    svg += "<circle class=\"";
    svg += css_class;
    svg += '"';
    append_attribute(svg, "cx", x);
    append_attribute(svg, "cy", y);
    append_attribute(svg, "r", kRadius);
  } else if (shape == 1) {
    name = "rect";
    const double side = 1.7 * kRadius;
    svg += "<rect class=\"";
    svg += css_class;
    svg += '"';
    append_attribute(svg, "x", x - side / 2);
    append_attribute(svg, "y", y - side / 2);
    append_attribute(svg, "width", side);
    append_attribute(svg, "height", side);
  } else {
    svg += "<polygon class=\"";
    svg += css_class;
    svg += "\" points=\"";
    bool first = true;
    for (const auto& [px, py] : shape_points(shape)) {
      if (!first) svg += ' ';
      first = false;
      append_coordinate(svg, x + kRadius * px);
      svg += ',';
      append_coordinate(svg, y + kRadius * py);
    }
    svg += '"';
  }
  svg += " fill=\"";
  svg += variant_colour(variant);
  svg += '"';
  svg += kOutline;
  if (tooltip.empty()) {
    svg += "/>";
    return;
  }
  svg += "><title>";
  svg += tooltip;
  svg += "</title></";
  svg += name;
  svg += '>';
}

void append_coordinate(std::string& svg, double value) {
  // Canvas coordinates in hundredths, as integers: a plot of ten variants
  // writes tens of thousands of them.
  constexpr double kLargest = 1e12;
  if (!(std::fabs(value) < kLargest)) {  // far off any canvas, or NaN: never drawn
    svg += '0';
    return;
  }
  // Rounded half away from zero, as llround does, without the call: below
  // 2^52 the truncation and the fraction left are exact.
  const double scaled = value * 100.0;
  long long hundredths = static_cast<long long>(scaled);
  const double left = scaled - static_cast<double>(hundredths);
  if (left >= 0.5) ++hundredths;
  if (left <= -0.5) --hundredths;
  // Made in a buffer and appended once: one append costs what one
  // character appended to the string does.
  char text[32];
  char* end = text;
  if (hundredths < 0) {
    *end++ = '-';
    hundredths = -hundredths;
  }
  end = std::to_chars(end, text + sizeof text, hundredths / 100).ptr;
  const auto fraction = static_cast<int>(hundredths % 100);
  if (fraction != 0) {
    *end++ = '.';
    *end++ = static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) *end++ = static_cast<char>('0' + fraction % 10);
  }
  svg.append(text, end);
}

std::string coordinate(double value) {
  std::string text;
  append_coordinate(text, value);
  return text;
}

}  // namespace tabvar
