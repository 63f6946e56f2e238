// How the plot tells variants apart: a colour of its own, dark enough to
// stand out on the white page, and a marker shape of its own, so that the
// plot still reads in grey and for readers who cannot tell two of the
// colours apart.
#pragma once

#include <string>
#include <string_view>

namespace tabvar {

inline constexpr int kVariantStyles = 10;  // a run has at most 10 variants

// Variant `variant` (0-based); styles repeat beyond kVariantStyles.
std::string_view variant_colour(int variant);

// Appends the marker of `variant` centred on (x, y): a circle, square,
// triangle, diamond, downward triangle, plus, cross, star, pentagon or
// hexagon, outlined in dark grey.
// `css_class` goes in the class attribute, `tooltip` (escaped) in a
// <title> child.
void append_marker(std::string& svg, int variant, double x, double y, std::string_view css_class,
                   std::string_view tooltip);

// Appends a coordinate or length as SVG writes it: at most two decimals,
// no trailing zeros, never "-0".
void append_coordinate(std::string& svg, double value);
std::string coordinate(double value);

}  // namespace tabvar
