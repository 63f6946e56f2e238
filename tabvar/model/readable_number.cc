#include "tabvar/model/readable_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace tabvar {

namespace {

constexpr double kSmallest = 1e-6;  // below it, and from kLargest on: an exponent
constexpr double kLargest = 1e9;

std::string not_finite(double value) {
  if (std::isnan(value)) return "NaN";
  return value > 0 ? "Inf" : "-Inf";
}

std::string chars(double value, std::chars_format format, int precision) {
  char buffer[400];  // DBL_MAX fixed with a few decimals needs some 320
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
  std::string text(buffer, result.ptr);
  // A value that rounds to zero is written without a sign.
  if (text.front() == '-' &&
      std::none_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; })) {
    text.erase(0, 1);
  }
  return text;
}

}  // namespace

std::string with_decimal_mark(std::string text, DecimalMark mark) {
  if (mark == DecimalMark::comma) std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

std::string fixed_decimals(double value, int decimals, DecimalMark mark) {
  if (!std::isfinite(value)) return not_finite(value);
  return with_decimal_mark(chars(value, std::chars_format::fixed, decimals), mark);
}

std::string significant_digits(double value, int digits, DecimalMark mark) {
  if (!std::isfinite(value)) return not_finite(value);
  if (value == 0.0) return "0";
  const double magnitude = std::fabs(value);
  const std::string scientific = chars(value, std::chars_format::scientific, digits - 1);
  if (magnitude < kSmallest || magnitude >= kLargest) return with_decimal_mark(scientific, mark);
  // The exponent after rounding to `digits` digits (9.996 -> "1.00e+01").
  const std::size_t e = scientific.find('e');
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  if (exponent >= digits - 1) {
    // Every integer digit is kept: more digits than the mantissa has.
    return with_decimal_mark(chars(value, std::chars_format::fixed, 0), mark);
  }
  // Rounded at the same decimal place, the fixed form has the mantissa's
  // digits: the point moves ("8.32e-02" -> "0.0832", "1.00e+01" -> "10.0").
  std::string mantissa;
  const bool negative = scientific.front() == '-';
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (scientific[i] != '.') mantissa += scientific[i];
  }
  std::string fixed = negative ? "-" : "";
  if (exponent < 0) {
    fixed += "0.";
    fixed.append(static_cast<std::size_t>(-exponent - 1), '0');
    fixed += mantissa;
  } else {
    const auto point = static_cast<std::size_t>(exponent) + 1;
    fixed += std::string_view(mantissa).substr(0, point);
    fixed += '.';
    fixed += std::string_view(mantissa).substr(point);
  }
  return with_decimal_mark(std::move(fixed), mark);
}

std::string level_text(double level, DecimalMark mark) {
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, level, std::chars_format::fixed);
  std::string text(buffer, result.ptr);
  const auto point = text.find('.');
  const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
  if (point == std::string::npos) text += '.';
  if (decimals < 2) text.append(2 - decimals, '0');
  return with_decimal_mark(text, mark);
}

}  // namespace tabvar
