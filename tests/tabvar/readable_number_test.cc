// Numbers as the paper formats write them, case by case.
#include "tabvar/model/readable_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace tabvar {
namespace {

constexpr DecimalMark kPoint = DecimalMark::point;
constexpr DecimalMark kComma = DecimalMark::comma;

TEST(ReadableNumber, FixedDecimals) {
  EXPECT_EQ("0.083", fixed_decimals(0.08317, 3, kPoint));
  EXPECT_EQ("-1234,50", fixed_decimals(-1234.5, 2, kComma));
  EXPECT_EQ("2", fixed_decimals(2.5, 0, kPoint));  // 2.5 is exact: ties to even
  EXPECT_EQ("4", fixed_decimals(3.5, 0, kPoint));
  EXPECT_EQ("0.000", fixed_decimals(-0.0004, 3, kPoint));  // no "-0.000"
  EXPECT_EQ("-0.001", fixed_decimals(-0.0006, 3, kPoint));
  EXPECT_EQ("12", fixed_decimals(12.0, 0, kComma));
}

TEST(ReadableNumber, ThreeSignificantDigitsKeepTheIntegerDigits) {
  EXPECT_EQ("0.0832", significant_digits(0.08317, 3, kPoint));
  EXPECT_EQ("1235", significant_digits(1234.56, 3, kPoint));
  EXPECT_EQ("-1893", significant_digits(-1893.4, 3, kPoint));
  EXPECT_EQ("2.87", significant_digits(2.8731, 3, kPoint));
  EXPECT_EQ("0,355", significant_digits(0.355418, 3, kComma));
  EXPECT_EQ("1.00", significant_digits(1.0, 3, kPoint));
}

TEST(ReadableNumber, RoundingThatAddsADigitKeepsThreeSignificantDigits) {
  EXPECT_EQ("10.0", significant_digits(9.996, 3, kPoint));
  EXPECT_EQ("1.00", significant_digits(0.9996, 3, kPoint));
  EXPECT_EQ("100", significant_digits(99.96, 3, kPoint));
  EXPECT_EQ("0.12", significant_digits(0.125, 2, kPoint));  // exact tie: to even
}

TEST(ReadableNumber, ExponentOnlyOutsideOneMillionthToOneBillion) {
  EXPECT_EQ("0.00000100", significant_digits(1e-6, 3, kPoint));
  EXPECT_EQ("1.50e-07", significant_digits(1.5e-7, 3, kPoint));
  EXPECT_EQ("-2,50e-08", significant_digits(-2.5e-8, 3, kComma));
  EXPECT_EQ("999999999", significant_digits(999999999.0, 3, kPoint));
  EXPECT_EQ("1.00e+09", significant_digits(1e9, 3, kPoint));
  // Just below a millionth, but a millionth once rounded: still an exponent.
  EXPECT_EQ("1.00e-06", significant_digits(9.9999e-7, 3, kPoint));
}

// Between a millionth and a billion the text is the value rounded at the
// decimal place of its last significant digit, in fixed notation: the
// same as the C++ library's fixed conversion with that many decimals, the
// place found from the value's decimal exponent after rounding.
TEST(ReadableNumber, SignificantDigitsAreTheFixedFormAtTheirPlace) {
  const auto by_definition = [](double value, int digits) {
    char text[400];
    char* end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1)
            .ptr;
    const std::string scientific(text, end);
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                        std::max(0, digits - 1 - exponent))
              .ptr;
    return std::string(text, end);
  };
  // Values of every magnitude of the range, rounding up and down; then
  // exact ties (0.125, 2.5, 0.0625, 999.5) and near ones.
  std::uint64_t state = 12345;
  for (int power = -6; power <= 8; ++power) {
    for (int k = 0; k < 200; ++k) {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      const double mantissa = 1.0 + static_cast<double>(state >> 11) / 9007199254740992.0 * 9.0;
      const double value = (k % 2 == 0 ? 1 : -1) * mantissa * std::pow(10.0, power);
      for (const int digits : {1, 2, 3, 4, 6}) {
        EXPECT_EQ(by_definition(value, digits), significant_digits(value, digits, kPoint))
            << value << " to " << digits << " digits";
      }
    }
  }
  for (const double tie : {0.125, 2.5, 0.0625, 1.005, 99.95, 999.5}) {
    EXPECT_EQ(by_definition(tie, 2), significant_digits(tie, 2, kPoint)) << tie;
    EXPECT_EQ(by_definition(tie, 3), significant_digits(tie, 3, kPoint)) << tie;
  }
}

TEST(ReadableNumber, ZeroAndValuesThatAreNotFinite) {
  const double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ("0", significant_digits(0.0, 3, kPoint));
  EXPECT_EQ("0", significant_digits(-0.0, 3, kPoint));
  EXPECT_EQ("NaN", significant_digits(std::numeric_limits<double>::quiet_NaN(), 3, kPoint));
  EXPECT_EQ("Inf", fixed_decimals(infinity, 2, kPoint));
  EXPECT_EQ("-Inf", significant_digits(-infinity, 3, kComma));
  // The largest double with decimals fits the conversion's buffer.
  EXPECT_EQ(309u + 1u + 12u, fixed_decimals(std::numeric_limits<double>::max(), 12, kPoint).size());
}

TEST(ReadableNumber, SignificanceLevelsHaveAtLeastTwoDecimals) {
  EXPECT_EQ("0.10", level_text(0.1, kPoint));
  EXPECT_EQ("0,05", level_text(0.05, kComma));
  EXPECT_EQ("0.001", level_text(0.001, kPoint));
  EXPECT_EQ("0.50", level_text(0.5, kPoint));
  EXPECT_EQ("0.00001", level_text(1e-5, kPoint));
}

}  // namespace
}  // namespace tabvar
