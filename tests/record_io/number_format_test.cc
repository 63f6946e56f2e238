/*
 * Checks the fixed-width number formatters against exact expectations and against reference text
 * built from the C library's digits. Each conversion writes into a span of exactly w bytes inside
 * a guarded buffer, so writing past either end or leaving a byte unwritten fails the test.
 * Hand-written cases cover integer fields, rounding of the stored double with ties to even, the
 * optional leading zero, asterisk overflow, the two exponent forms, and words for NaN and
 * infinity. Property tests then compare random and boundary values with snprintf, and a final test
 * reads 17-digit exponent fields back through parse_real.
 */
#include "record_io/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "record_io/number_parse.h"

namespace record_io {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Runs a conversion into a w-column field that has a guard byte on each
// side, so that a conversion writing outside its field is caught.
template <typename Convert>
std::string field_of(int w, Convert convert) {
  // Every byte starts as '?', so a byte the conversion leaves unwritten stays '?' and the
  // comparison with the expected field fails.
  std::string buffer(static_cast<std::size_t>(w) + 2, '?');
  buffer.front() = '<';
  buffer.back() = '>';
  // The span covers only the w field columns, not the guard bytes on either side.
  convert(std::span<char>(buffer.data() + 1, static_cast<std::size_t>(w)));
  EXPECT_EQ(buffer.front(), '<');
  EXPECT_EQ(buffer.back(), '>');
  return buffer.substr(1, static_cast<std::size_t>(w));
}

// Each helper wraps one formatter; the test messages name them I, F and D after the field
// descriptor, with d passed before the output span.
std::string iw(std::int32_t value, int w) {
  return field_of(w, [&](std::span<char> out) { format_integer(value, out); });
}
std::string fwd(double value, int w, int d) {
  return field_of(w, [&](std::span<char> out) { format_fixed(value, d, out); });
}
std::string dwd(double value, int w, int d) {
  return field_of(w, [&](std::span<char> out) { format_exponent(value, d, out); });
}

struct IntegerCase {
  std::int32_t value;
  int w;
  const char* expected;
};

// Sign plus digits must fit in w or the whole field becomes asterisks: -123 needs 4 columns, so I3
// gives "***", and the most negative value needs 11. A zero-width field stays empty.
TEST(NumberFormatInteger, RightJustifiedOrAsterisks) {
  const IntegerCase cases[] = {
      {7, 3, "  7"},
      {-7, 3, " -7"},
      {123, 3, "123"},
      {-123, 3, "***"},
      {100, 2, "**"},
      {0, 5, "    0"},
      {0, 1, "0"},
      {-1, 1, "*"},
      {-2147483647 - 1, 11, "-2147483648"},
      {-2147483647 - 1, 10, "**********"},
      {2147483647, 10, "2147483647"},
      {2147483647, 12, "  2147483647"},
      {42, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(iw(c.value, c.w), c.expected) << "I" << c.w << " of " << c.value;
  }
}

struct RealCase {
  double value;
  int w;
  int d;
  const char* expected;
};

// 0.125, 0.375 and 0.625 are exact in binary, so they are true ties and take the even digit.
// 0.0005 and 0.005 are stored slightly above the half, so they round away from zero.
TEST(NumberFormatFixed, RoundsTheStoredValueTiesToEven) {
  const RealCase cases[] = {
      {0.125, 5, 2, " 0.12"},  // exactly halfway: the even digit
      {0.375, 5, 2, " 0.38"},
      {0.625, 5, 2, " 0.62"},
      {2.5, 7, 0, "     2."},
      {3.5, 7, 0, "     4."},
      {0.5, 7, 0, "     0."},
      {1.5, 7, 0, "     2."},
      {0.0005, 10, 3, "     0.001"},  // the double lies above the half
      {-0.005, 10, 2, "     -0.01"},
      {123.456, 7, 2, " 123.46"},
      {-123.456, 7, 2, "-123.46"},
      {-0.6, 7, 0, "    -1."},
      {0.4, 7, 0, "     0."},
      // 0.1 is stored as 0.1000000000000000055511151231257827...
      {0.1, 40, 30, "        0.100000000000000005551115123126"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fwd(c.value, c.w, c.d), c.expected) << "F" << c.w << "." << c.d << " of " << c.value;
  }
}

// The zero before the point is written only when it fits: 0.5 as F4.3 is ".500" (4 columns), while
// "0.500" would need 5. With a sign, -0.5 needs at least 5 columns. A carry can add a digit, so
// 9.5 with d=0 becomes "10." and needs 3 columns.
TEST(NumberFormatFixed, LayoutSignLeadingZeroAndOverflow) {
  const RealCase cases[] = {
      {0.5, 10, 3, "     0.500"},
      {-1.0, 10, 3, "    -1.000"},
      {123.456, 10, 3, "   123.456"},
      {-12345.678, 10, 3, "-12345.678"},
      {1234567.0, 10, 3, "**********"},
      {5.0, 7, 0, "     5."},
      {0.5, 4, 3, ".500"},  // no room for the optional zero
      {-0.5, 5, 3, "-.500"},
      {-0.5, 6, 3, "-0.500"},
      {-0.5, 4, 3, "****"},
      {0.4, 1, 0, "."},
      {0.0, 2, 1, ".0"},
      {0.0, 3, 1, "0.0"},
      {1.0, 1, 0, "*"},
      {99999.9995, 10, 3, "100000.000"},  // the carry still fits
      {999999.9995, 10, 3, "**********"},
      {9.5, 2, 0, "**"},  // rounds to 10.
      {9.5, 3, 0, "10."},
      {1e300, 10, 3, "**********"},
      {-1e300, 1, 0, "*"},
      {0.5, 3, 3, "***"},  // d alone fills the field
      {1.0, 0, 2, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fwd(c.value, c.w, c.d), c.expected) << "F" << c.w << "." << c.d << " of " << c.value;
  }
}

// When every printed digit is zero the minus sign is dropped, so -0.0004 at d=3 fits F5.3 as
// "0.000".
TEST(NumberFormatFixed, NegativeZeroResultIsUnsigned) {
  EXPECT_EQ(fwd(-0.0004, 10, 3), "     0.000");
  EXPECT_EQ(fwd(-0.0, 10, 3), "     0.000");
  EXPECT_EQ(fwd(-0.4, 7, 0), "     0.");
  EXPECT_EQ(fwd(-0.0004, 5, 3), "0.000");
  EXPECT_EQ(fwd(-0.0004, 4, 3), ".000");
}

TEST(NumberFormatFixed, ManyFractionDigitsBeyondTheExactExpansion) {
  // 0.5 with 1150 digits: the digits past what any double can hold are zeros.
  std::string expected(48, ' ');
  // The 48 leading blanks are 1200 minus the 2 columns for "0." and the 1150 fraction digits.
  expected += "0.5";
  expected += std::string(1149, '0');
  EXPECT_EQ(fwd(0.5, 1200, 1150), expected);

  // 2^-1074 = 4.94...e-324 has its last nonzero digit, a 5, in place 1074.
  const std::string tiny = fwd(std::ldexp(1.0, -1074), 1200, 1150);
  // 2^-1074 is about 4.94e-324, so places 1 to 323 are zeros and its first significant digit, the
  // 4, sits in place 324 (index 48 + 2 + 323).
  ASSERT_EQ(tiny.substr(0, 48), std::string(48, ' '));
  EXPECT_EQ(tiny.substr(48, 325), "0." + std::string(323, '0'));
  EXPECT_EQ(tiny[48 + 2 + 323], '4');
  EXPECT_EQ(tiny[48 + 2 + 1073], '5');
  // Past place 1074 the expansion has ended, so the remaining 76 places are zeros.
  EXPECT_EQ(tiny.substr(48 + 2 + 1074), std::string(1150 - 1074, '0'));
}

TEST(NumberFormatFixed, WidestField) {
  // 32767 is the widest field tried: -1.5 needs 5 columns, leaving 32762 blanks.
  EXPECT_EQ(fwd(-1.5, 32767, 2), std::string(32762, ' ') + "-1.50");
  // d = 32767 leaves no column for the point, so the field is all asterisks; 32765 digits plus
  // "1." fill it exactly with no padding.
  EXPECT_EQ(fwd(1.0, 32767, 32767), std::string(32767, '*'));
  EXPECT_EQ(fwd(1.0, 32767, 32765), "1." + std::string(32765, '0'));
}

// The mantissa is 0.ddd scaled by a power of ten: 123.4 = 0.1234e3, so D10.2 gives "0.12D+03".
// Exponents up to 99 use D and two digits; larger ones drop the letter and use a sign and three
// digits, as in "+101". ".12D+03" needs 7 columns, so w = 6 overflows, zero included.
TEST(NumberFormatExponent, Examples) {
  const RealCase cases[] = {
      {123.4, 10, 2, "  0.12D+03"},
      {-123.4, 10, 2, " -0.12D+03"},
      {0.5, 10, 2, "  0.50D+00"},
      {0.0, 10, 2, "  0.00D+00"},
      {-0.0, 10, 2, "  0.00D+00"},
      {0.0005, 10, 2, "  0.50D-03"},
      {1.0e-100, 10, 2, "  0.10D-99"},
      {1.0e+100, 10, 2, "  0.10+101"},
      {-1.0e+100, 10, 2, " -0.10+101"},
      {1.0e-308, 10, 2, "  0.10-307"},
      {9.995e99, 10, 2, "  0.10+101"},  // the carry raises the exponent
      {-0.0001, 10, 2, " -0.10D-03"},
      {0.995, 10, 2, "  0.99D+00"},  // the double lies below 0.995
      {-123.4, 9, 2, "-0.12D+03"},
      {-123.4, 8, 2, "-.12D+03"},
      {123.4, 8, 2, "0.12D+03"},
      {123.4, 7, 2, ".12D+03"},
      {123.4, 6, 2, "******"},
      {0.0, 6, 2, "******"},
      {-123.4, 7, 2, "*******"},
      {123.456789012, 20, 12, "  0.123456789012D+03"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dwd(c.value, c.w, c.d), c.expected) << "D" << c.w << "." << c.d << " of " << c.value;
  }
}

// 1e99 is 0.1e100, so its exponent already needs the three-digit form; 0.96 with one digit rounds
// to 1.0, which is 0.1D+01.
TEST(NumberFormatExponent, ExponentFormsAtTheirLimits) {
  const RealCase cases[] = {
      {9.9e98, 10, 2, "  0.99D+99"},
      {1.0e99, 10, 2, "  0.10+100"},
      {1.0e-99, 10, 2, "  0.10D-98"},
      {1.0e-101, 10, 2, "  0.10-100"},
      {std::numeric_limits<double>::max(), 10, 2, "  0.18+309"},
      {std::ldexp(1.0, -1074), 10, 2, "  0.49-323"},  // 4.94e-324
      {-std::ldexp(1.0, -1074), 10, 2, " -0.49-323"},
      {7.0, 10, 1, "   0.7D+01"},
      {0.96, 10, 1, "   0.1D+01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dwd(c.value, c.w, c.d), c.expected) << "D" << c.w << "." << c.d << " of " << c.value;
  }
}

// With no mantissa digit the exponent is that of the value rounded to one
// significant digit.
TEST(NumberFormatExponent, NoMantissaDigits) {
  // 9.6 rounds to 10 (exponent 2), 0.96 to 1 (exponent 1), and -0.04 stays 0.04 = 0.4e-1 (exponent
  // -1).
  const RealCase cases[] = {
      {123.4, 8, 0, "  0.D+03"}, {9.6, 8, 0, "  0.D+02"}, {0.96, 8, 0, "  0.D+01"},
      {-0.04, 8, 0, " -0.D-01"}, {0.0, 8, 0, "  0.D+00"}, {123.4, 6, 0, "0.D+03"},
      {123.4, 5, 0, ".D+03"},    {123.4, 4, 0, "****"},   {1e100, 6, 0, "0.+101"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(dwd(c.value, c.w, c.d), c.expected) << "D" << c.w << "." << c.d << " of " << c.value;
  }
}

TEST(NumberFormatExponent, ManyMantissaDigits) {
  // 0.5 needs one digit; the others are zeros however many are asked.
  std::string expected(10, ' ');
  // The width 1216 is 10 blanks, "0.5", 1199 zeros and the 4-column "D+00".
  expected += "0.5" + std::string(1199, '0') + "D+00";
  EXPECT_EQ(dwd(0.5, 1216, 1200), expected);
}

// NaN and infinity are written as words, right-justified and cut to the first w characters instead
// of turned into asterisks; only negative infinity gets a minus, d is ignored, and both formatters
// give the same field.
TEST(NumberFormatNonFinite, WordsRightJustifiedAndCut) {
  const RealCase cases[] = {
      {kNaN, 10, 2, "       NaN"},
      {-kNaN, 5, 2, "  NaN"},
      {kInf, 10, 2, "  Infinity"},
      {-kInf, 10, 2, " -Infinity"},
      {-kInf, 9, 2, "-Infinity"},
      {-kInf, 7, 2, "-Infini"},
      {kInf, 3, 2, "Inf"},
      {kNaN, 2, 2, "Na"},
      {kInf, 1, 0, "I"},
      {kInf, 0, 0, ""},
      {kInf, 12, 20, "    Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fwd(c.value, c.w, c.d), c.expected) << "F" << c.w << "." << c.d << " of " << c.value;
    EXPECT_EQ(dwd(c.value, c.w, c.d), c.expected) << "D" << c.w << "." << c.d << " of " << c.value;
  }
}

// Random doubles of every kind: any bit pattern, short decimals, and exact
// halves at the rounding position.
class RandomDoubles {
 public:
  explicit RandomDoubles(unsigned seed) : engine_(seed) {}

  // engine_() % 4 picks one of four kinds of value; d only widens the range of binary tie
  // positions in case 2.
  double next(int d) {
    switch (engine_() % 4) {
      case 0: {
        double value;
        // Random bit patterns can be infinity or NaN, so they are drawn again until a finite
        // double comes up.
        do {
          const std::uint64_t bits = engine_();
          std::memcpy(&value, &bits, sizeof value);
        } while (!std::isfinite(value));
        return value;
      }
      case 1:
        // An integer in [-1000000, 1000000] divided by 10^0 to 10^7 gives short decimals.
        return static_cast<double>(static_cast<std::int64_t>(engine_() % 2000001) - 1000000) /
               std::pow(10.0, static_cast<double>(engine_() % 8));
      case 2:  // (n + 1/2) / 2^k: exact ties at many positions
        return std::ldexp(static_cast<double>(engine_() % 100000) + 0.5,
                          -static_cast<int>(engine_() % (d + 8)));
      default:
        // A 53-bit integer scaled by 2^-150 to 2^49 with a random sign.
        return std::ldexp(static_cast<double>(engine_() % (1ULL << 53)),
                          static_cast<int>(engine_() % 200) - 150) *
               (engine_() % 2 ? 1 : -1);
    }
  }
  // Returns a value in [0, n); n must be positive.
  int below(int n) { return static_cast<int>(engine_() % static_cast<unsigned>(n)); }

 private:
  std::mt19937_64 engine_;
};

// The expected field built from the C library's digits (which are exact
// and round ties to even) and the layout rules of the descriptor.
std::string reference_layout(bool minus, std::string integer, const std::string& rest, int w) {
  std::string text = (minus ? "-" : "") + integer + rest;
  if (static_cast<int>(text.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

std::string reference_fixed(double value, int w, int d) {
  // %f of the largest double gives 309 integer digits, so d + 400 bytes hold the point and d
  // fraction digits; the resize keeps only the length snprintf reports.
  std::string text(static_cast<std::size_t>(d) + 400, '\0');
  text.resize(static_cast<std::size_t>(
      std::snprintf(text.data(), text.size(), "%.*f", d, std::fabs(value))));
  // %.0f prints no point, so one is appended to match a field such as "5.".
  if (d == 0) text += '.';
  // A result whose digits are all zeros is printed without a minus sign, as the formatter does for
  // -0.0004 at d=3.
  const bool zero = text.find_first_not_of("0.") == std::string::npos;
  const std::size_t point = text.find('.');
  std::string integer = text.substr(0, point);
  const std::string rest = text.substr(point);
  const bool minus = std::signbit(value) && !zero;
  // A zero integer part is optional: the layout with "0" is tried first, and without it only if
  // that overflows. The second call itself gives asterisks when even that is too wide.
  if (integer == "0") {
    const std::string with_zero = reference_layout(minus, "0", rest, w);
    return with_zero[0] != '*' ? with_zero : reference_layout(minus, "", rest, w);
  }
  return reference_layout(minus, integer, rest, w);
}

std::string reference_exponent(double value, int w, int d) {
  char digits[400];
  // %.*e with precision d-1 gives d significant digits, one before the point; callers pass d >= 1.
  std::snprintf(digits, sizeof digits, "%.*e", d - 1, std::fabs(value));  // d >= 1
  const std::string text = digits;
  const std::size_t e = text.find('e');
  // With d = 1 there is no point, e is 1 and the mantissa is the single digit.
  std::string mantissa = text.substr(0, 1) + (e > 1 ? text.substr(2, e - 2) : "");
  // %e's exponent is for the d.ddd form, so one is added for 0.ddd: "1.2e+02" gives 3. Zero prints
  // e+00, which would give 1, so it is forced to 0.
  int exponent = value == 0.0 ? 0 : std::stoi(text.substr(e + 1)) + 1;
  char tail[16];
  if (std::abs(exponent) <= 99) {
    std::snprintf(tail, sizeof tail, "D%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  } else {
    std::snprintf(tail, sizeof tail, "%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
  }
  const std::string rest = "." + mantissa + tail;
  const bool minus = std::signbit(value) && value != 0.0;
  const std::string with_zero = reference_layout(minus, "0", rest, w);
  return with_zero[0] != '*' ? with_zero : reference_layout(minus, "", rest, w);
}

TEST(NumberFormatProperty, FixedMatchesCLibraryDigits) {
  RandomDoubles random(20240611);
  for (int i = 0; i < 40000; ++i) {
    const int d = random.below(21);
    const int w = 1 + random.below(45);
    const double value = random.next(d);
    ASSERT_EQ(fwd(value, w, d), reference_fixed(value, w, d))
        << "F" << w << "." << d << " of " << value;
  }
}

TEST(NumberFormatProperty, ExponentMatchesCLibraryDigits) {
  RandomDoubles random(77);
  for (int i = 0; i < 40000; ++i) {
    // d starts at 1 because reference_exponent needs at least one mantissa digit.
    const int d = 1 + random.below(25);
    const int w = 1 + random.below(35);
    const double value = random.next(d);
    ASSERT_EQ(dwd(value, w, d), reference_exponent(value, w, d))
        << "D" << w << "." << d << " of " << value;
  }
}

// Values where a carry or the width of an integer decides the digits:
// a few ulps around powers of ten (9.995 -> "0.10D+02"), around
// (10^n - 1/2) * 10^-d (the last value below a carry), where |value| *
// 10^d crosses 2^64 and 10^19, and the smallest subnormals; for every d up
// to 21 in both forms.
TEST(NumberFormatProperty, CarriesAndWideIntegersMatchCLibraryDigits) {
  std::vector<double> values;
  // Adds the three doubles just below (toward zero) and just above the centre, then the centre
  // itself: seven values each.
  auto around = [&](double centre) {
    double below = centre;
    double above = centre;
    for (int step = 0; step < 3; ++step) {
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, kInf);
      values.insert(values.end(), {below, above});
    }
    values.push_back(centre);
  };
  for (int k = -40; k <= 40; ++k) {
    around(std::pow(10.0, k));
    around(9.5 * std::pow(10.0, k));
    around(9.95 * std::pow(10.0, k));
  }
  for (int d = 0; d <= 21; ++d) {
    // Centres where |value| times 10^d reaches 2^64, 10^19 or 2^53 for the d used below.
    around(18446744073709551616.0 / std::pow(10.0, d));  // 2^64
    around(1e19 / std::pow(10.0, d));
    around(9007199254740992.0 / std::pow(10.0, d));  // 2^53
  }
  // The four smallest subnormals, n times 2^-1074.
  for (int n = 1; n <= 4; ++n) values.push_back(std::ldexp(static_cast<double>(n), -1074));
  values.push_back(std::numeric_limits<double>::min());
  values.push_back(std::numeric_limits<double>::max());
  for (const double value : values) {
    for (int d = 0; d <= 21; ++d) {
      // Every value is tried with both signs, in F45.d for d 0 to 21 and in D30.d for d 1 to 21.
      for (const double signed_value : {value, -value}) {
        ASSERT_EQ(fwd(signed_value, 45, d), reference_fixed(signed_value, 45, d))
            << "F45." << d << " of " << signed_value;
        if (d > 0) {
          ASSERT_EQ(dwd(signed_value, 30, d), reference_exponent(signed_value, 30, d))
              << "D30." << d << " of " << signed_value;
        }
      }
    }
  }
}

// Exact ties at the last digit asked for: odd / 2^j times 10^(j-1) is
// odd * 5^(j-1) / 2, an odd number of halves, so d = j - 1 digits (F) or
// as many significant digits (D) fall on a tie, rounded to even.
TEST(NumberFormatProperty, TiesRoundToEvenAtEveryPosition) {
  std::mt19937_64 engine(991);
  for (int i = 0; i < 20000; ++i) {
    const int j = 1 + static_cast<int>(engine() % 20);  // ties at d = j - 1
    // A random value below 2^30 with its low bit set, so it is always odd.
    const auto odd = static_cast<double>((engine() % (std::uint64_t{1} << 30)) | 1);
    const double value = std::ldexp(odd, -j) * (engine() % 2 ? 1 : -1);
    const int d = j - 1;
    ASSERT_EQ(fwd(value, 45, d), reference_fixed(value, 45, d)) << "F45." << d << " of " << value;
    // The same value with as many significant digits as it has before the
    // tie position.
    const int significant = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1 + d;
    if (significant >= 1 && significant <= 19) {
      ASSERT_EQ(dwd(value, 30, significant), reference_exponent(value, 30, significant))
          << "D30." << significant << " of " << value;
    }
  }
}

TEST(NumberFormatProperty, LongFixedFieldsMatchCLibraryDigits) {
  // Digits beyond the integer part, down to the smallest subnormal.
  for (const double value : {std::ldexp(1.0, -1074), 1e-300, 0.1, -2.0 / 3.0, 1e300}) {
    for (const int d : {320, 700, 1074, 1100, 1150}) {
      // The 320 extra columns hold the 301 integer digits of 1e300 along with the sign and point.
      const int w = d + 320;
      EXPECT_EQ(fwd(value, w, d), reference_fixed(value, w, d)) << value << " " << d;
    }
  }
}

TEST(NumberFormatProperty, SeventeenDigitsReadBackExactly) {
  RandomDoubles random(5);
  for (int i = 0; i < 20000; ++i) {
    const double value = random.next(10);
    // 17 significant digits are enough to identify any double. The field is at most 24 columns
    // ("-0.", 17 digits, a 4-column exponent) and always has a point.
    const std::string field = dwd(value, 25, 17);
    const auto read = parse_real(field, 17);
    ASSERT_TRUE(read.has_value()) << field;
    ASSERT_EQ(*read, value) << field;
  }
}

}  // namespace
}  // namespace record_io
