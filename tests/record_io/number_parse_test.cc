#include "record_io/number_parse.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace record_io {
namespace {

using namespace std::string_view_literals;

struct IntegerCase {
  std::string_view field;
  std::optional<std::int32_t> expected;
};

TEST(NumberParseInteger, BlanksIgnoredSignThenDigits) {
  const IntegerCase cases[] = {
      {"  12", 12},
      {" 1 2", 12},
      {"-12 ", -12},
      {"+ 12", 12},
      {"    ", 0},
      {"   -0", 0},
      {"  ", 0},
      {"", 0},
      {"-", 0},  // a sign alone
      {" + ", 0},
      {"-2147483648", -2147483647 - 1},
      {"2147483647", 2147483647},
      {"+0000000000000000000000002147483647", 2147483647},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_integer(c.field), c.expected) << '"' << c.field << '"';
  }
}

TEST(NumberParseInteger, RejectsOtherCharactersAndOutOfRange) {
  // A sign after a digit, a tab (which is not a blank), a carriage return,
  // a Latin-1 byte and a NUL are all other characters.
  const std::string_view fields[] = {
      "12a ",        " 1e2",
      "1-2",         "--1",
      "+-1",         "1.",
      "1,2",         "\t12",
      "12\r",        "\xB2",
      "1\0"sv,       "2147483648",
      "-2147483649", "99999999999999999999999999999999999999",
  };
  for (const auto field : fields) {
    EXPECT_EQ(parse_integer(field), std::nullopt) << '"' << field << '"';
  }
}

struct RealCase {
  std::string_view field;
  int d;
  double expected;
};

void expect_reads(const RealCase& c) {
  const auto value = parse_real(c.field, c.d);
  ASSERT_TRUE(value.has_value()) << '"' << c.field << "\" d=" << c.d;
  EXPECT_EQ(*value, c.expected) << '"' << c.field << "\" d=" << c.d;
  EXPECT_EQ(std::signbit(*value), std::signbit(c.expected)) << '"' << c.field << '"';
}

TEST(NumberParseReal, Examples) {
  const RealCase cases[] = {
      {"  0.123456789012D+03", 12, 123.456789012},
      {"  -1.5", 12, -1.5},
      {" 1.5E3", 12, 1500.0},
      {"  1.5D3", 12, 1500.0},
      {"  1.5d-3", 12, 0.0015},
      {"1.5 E 2", 12, 150.0},
      {"1.5+3", 12, 1500.0},
      {"1.5-3", 12, 0.0015},
      {"1.5Q2", 2, 150.0},
      {"1.5q2", 2, 150.0},
      {"1.5e+2", 2, 150.0},
      {"       12345", 4, 1.2345},
      {"   123", 2, 1.23},
      {"  123.", 2, 123.0},
      {"     -1.2345", 4, -1.2345},
      {"      -12345", 4, -1.2345},
      {"1.7976931348623157E308", 0, std::numeric_limits<double>::max()},
  };
  for (const auto& c : cases) expect_reads(c);
}

TEST(NumberParseReal, ImpliedPoint) {
  const RealCase cases[] = {
      {"5", 4, 0.0005},  // fewer digits than d
      {"-5", 4, -0.0005},
      {"12345E2", 4, 123.45},  // the exponent applies after the implied point
      {"12345+2", 4, 123.45},
      {"12345", 0, 12345.0},
      {"12345", -1, 12345.0},  // a negative d is taken as 0
      {"1.2345", 2, 1.2345},   // a point overrides d
      {".5", 9, 0.5},
  };
  for (const auto& c : cases) expect_reads(c);
}

TEST(NumberParseReal, NothingToReadIsZero) {
  const RealCase cases[] = {
      {"            ", 4, 0.0},
      {"", 4, 0.0},
      {"   -", 4, 0.0},
      {" + ", 4, 0.0},
      {".", 4, 0.0},
      {"-.", 4, 0.0},
      {"E5", 4, 0.0},
      {"0E99999999999999999999", 4, 0.0},
      {"-0.0", 4, -0.0},  // zero digits keep their sign
  };
  for (const auto& c : cases) expect_reads(c);
}

TEST(NumberParseReal, ExponentWithoutDigitsIsZero) {
  const RealCase cases[] = {
      {"1.5E", 2, 1.5},   {"1.5d", 2, 1.5}, {"1.5E+", 2, 1.5},
      {"1.5E -", 2, 1.5}, {"1.5-", 2, 1.5}, {"15+", 1, 1.5},
  };
  for (const auto& c : cases) expect_reads(c);
}

TEST(NumberParseReal, RejectsMalformedFields) {
  const std::string_view fields[] = {
      "1.2.3",    "1,5",   "1.5x",  "1.5E2.5", "1.5E2E3", "1.5E+-2", "1.5E2+", "1.5EE2",
      "1.5E2 3-", "\t1.5", "1.5\r", "1.5\xE9", "1\0.5"sv, "0x10",    "inf",    "nan",
      "1.5e\xFF", "--1",   "-+3",   "+-",      "1.5F2",   "+1.5..",
  };
  for (const auto field : fields) {
    EXPECT_EQ(parse_real(field, 2), std::nullopt) << '"' << field << '"';
  }
}

// Runs of blanks and digits of every length around eight, which the
// reader may take eight bytes at a time. Each field is also read as a view
// followed by more digits, which must not be read with it.
TEST(NumberParseReal, RunsAroundEightBytes) {
  const RealCase cases[] = {
      {"1234567", 0, 1234567.0},
      {"12345678", 0, 12345678.0},
      {"123456789", 0, 123456789.0},
      {"1234567890123456", 0, 1234567890123456.0},
      {"1234567890123456789", 0, 1234567890123456789.0},
      {"12345678901234567890", 0, 12345678901234567890.0},
      {"0.12345678", 0, 0.12345678},
      {"12345678.12345678", 0, 12345678.12345678},
      {"       -0.708541910565D+00", 0, -0.708541910565},
      {"        5", 2, 0.05},
      {"         5", 2, 0.05},
      {"00000000000000000007", 0, 7.0},
      {"  123456789D-3", 0, 123456.789},
  };
  for (const auto& c : cases) {
    expect_reads(c);
    const std::string followed = std::string(c.field) + "99999999";
    expect_reads({std::string_view(followed).substr(0, c.field.size()), c.d, c.expected});
  }
}

TEST(NumberParseReal, RefusesNonDigitsInsideEightByteRuns) {
  // ':' and '/' stand next to the digits; 0xFA carries when a reader adds
  // to each byte.
  const std::string_view fields[] = {
      "1234:678",
      "12/45678",
      "1234567\xFA",
      "\xFA"
      "1234567",
      "12345678:",
      "        :",
  };
  for (const auto field : fields) {
    EXPECT_EQ(parse_real(field, 0), std::nullopt) << '"' << field << '"';
  }
}

TEST(NumberParseReal, MagnitudeLimits) {
  EXPECT_EQ(parse_real("0.5D+400", 12), std::nullopt);
  EXPECT_EQ(parse_real("-0.5D+400", 12), std::nullopt);
  EXPECT_EQ(parse_real("1.8E308", 0), std::nullopt);
  EXPECT_EQ(parse_real("1E99999999999999999999", 0), std::nullopt);
  // Too small: a zero of the value's sign.
  expect_reads({"1e-400", 0, 0.0});
  expect_reads({"-1e-400", 0, -0.0});
  expect_reads({"1E-99999999999999999999", 0, 0.0});
  expect_reads({"2e-324", 0, 0.0});  // below half the smallest subnormal
  expect_reads({"3e-324", 0, std::ldexp(1.0, -1074)});
  expect_reads({"-4.9406564584124654E-324", 0, -std::ldexp(1.0, -1074)});
}

// 1 + 2^-53 lies exactly halfway between 1 and the next double up;
// 2^-53 = 5^53 * 10^-53 and 5^53 = 11102230246251565404236316680908203125.
TEST(NumberParseReal, RoundsToNearestTiesToEven) {
  const std::string half = "1." + std::string(15, '0') + "11102230246251565404236316680908203125";
  const double next_up = std::nextafter(1.0, 2.0);
  expect_reads({half, 2, 1.0});
  const std::string below = half.substr(0, half.size() - 1) + "4" + std::string(900, '9');
  expect_reads({below, 2, 1.0});
  // A nonzero digit far beyond any digit that a double can hold still
  // decides that the value is above the half.
  const std::string above = half + std::string(2000, '0') + "1";
  expect_reads({above, 2, next_up});
  expect_reads({"-" + above, 2, -next_up});
  // Without a point: the same digits, all but the first as fraction.
  std::string digits = above;
  digits.erase(1, 1);
  expect_reads({digits, static_cast<int>(digits.size()) - 1, next_up});
}

TEST(NumberParseReal, LongFields) {
  std::string padded(32767, ' ');
  padded.replace(32764, 3, "2.5");
  expect_reads({padded, 0, 2.5});

  // Leading zeros do not count against the kept digits.
  const std::string small = "0." + std::string(1000, '0') + "1E1001";
  expect_reads({small, 0, 1.0});

  const std::string big = "1" + std::string(32766, '0');
  EXPECT_EQ(parse_real(big, 0), std::nullopt);
  expect_reads({big, 32766, 1.0});
  expect_reads({"1", 32767, 0.0});

  // Every byte value at the end of a long field is either read or refused.
  std::string any(32767, '0');
  const std::string_view accepted = " 0123456789.+-EeDdQq";
  for (int byte = 0; byte < 256; ++byte) {
    any.back() = static_cast<char>(byte);
    const bool readable = accepted.find(static_cast<char>(byte)) != std::string_view::npos;
    EXPECT_EQ(parse_real(any, 3).has_value(), readable) << byte;
  }
}

// Random fields checked against the C library's strtod, which is
// correctly rounded, fed the same number written in its own syntax.
TEST(NumberParseProperty, MatchesStrtod) {
  std::mt19937_64 engine(4242);
  auto below = [&](int n) { return static_cast<int>(engine() % static_cast<unsigned>(n)); };
  const char letters[] = "EeDdQq";
  for (int i = 0; i < 30000; ++i) {
    std::string digits;
    const int count = below(8) == 0 ? 700 + below(300) : 1 + below(25);
    for (int k = 0; k < count; ++k) digits += static_cast<char>('0' + below(10));
    const int d = below(12);
    const bool has_point = below(2) == 0;
    const int point = below(count + 1);
    const bool negative = below(2) == 0;
    const int exponent = below(4) == 0 ? 0 : below(700) - 350;

    std::string field = negative ? "-" : (below(3) == 0 ? "+" : "");
    field += has_point ? digits.substr(0, static_cast<std::size_t>(point)) + "." +
                             digits.substr(static_cast<std::size_t>(point))
                       : digits;
    if (exponent != 0 || below(2) == 0) {
      const std::string sign = exponent < 0 ? "-" : "+";
      const int form = below(3);
      if (form == 0) {
        field += sign;  // bare sign
      } else {
        field += letters[below(6)];
        if (exponent < 0 || form == 1) field += sign;
      }
      field += std::to_string(std::abs(exponent));
    }
    // Blanks anywhere.
    for (int b = below(4); b > 0; --b) {
      field.insert(static_cast<std::size_t>(below(static_cast<int>(field.size()) + 1)), 1, ' ');
    }

    const int scale = exponent - (has_point ? count - point : d);
    const std::string c_text = (negative ? "-" : "") + digits + "e" + std::to_string(scale);
    errno = 0;
    const double expected = std::strtod(c_text.c_str(), nullptr);
    const auto value = parse_real(field, d);
    if (std::isinf(expected)) {
      ASSERT_EQ(value, std::nullopt) << '"' << field << '"';
    } else {
      ASSERT_TRUE(value.has_value()) << '"' << field << '"';
      ASSERT_EQ(*value, expected) << '"' << field << "\" d=" << d;
      ASSERT_EQ(std::signbit(*value), std::signbit(expected)) << '"' << field << '"';
    }
  }
}

// Fields of at most 19 significant digits whose value lies within ten
// powers of ten of an exact product (|scale| up to 24): zeros, integers around
// 2^53 (2^53 + 1 is a tie, rounded to even), 16 to 19 digits, scales
// of +-22 and +-23, subnormal and huge results, each written with a
// point, without one (d implied digits), with or without an exponent, and
// with blanks only around it; all checked against strtod.
TEST(NumberParseProperty, ShortMantissasMatchStrtod) {
  std::mt19937_64 engine(2203);
  auto below = [&](std::uint64_t n) { return engine() % n; };
  constexpr std::uint64_t kTwo53 = std::uint64_t{1} << 53;
  for (int i = 0; i < 60000; ++i) {
    std::uint64_t integer = 0;
    switch (below(5)) {
      case 0:
        integer = 0;  // zero digits keep the field's sign
        break;
      case 1:
        integer = kTwo53 - 3 + below(7);
        break;
      case 2:  // 16 to 19 digits
        integer = 1000000000000000 + below(9999999999999999999u - 1000000000000000);
        break;
      default:
        integer = 1 + below(std::uint64_t{1} << (1 + below(53)));
        break;
    }
    const std::string digits = std::string(below(3), '0') + std::to_string(integer);
    const int count = static_cast<int>(digits.size());
    const bool has_point = below(2) == 0;
    const int point = static_cast<int>(below(static_cast<std::uint64_t>(count) + 1));
    const int d = static_cast<int>(below(12));
    const int fraction = has_point ? count - point : d;
    // The scale of the integer: mostly within +-24, sometimes far out.
    const int scale =
        below(8) == 0 ? static_cast<int>(below(640)) - 330 : static_cast<int>(below(49)) - 24;
    const int exponent = scale + fraction;
    const bool negative = below(2) == 0;

    std::string field = std::string(below(3), ' ') + (negative ? "-" : "");
    field += has_point ? digits.substr(0, static_cast<std::size_t>(point)) + "." +
                             digits.substr(static_cast<std::size_t>(point))
                       : digits;
    if (exponent != 0 || below(2) == 0) {
      field += "EDed"[below(4)];
      field += exponent < 0 ? "-" : (below(2) == 0 ? "+" : "");
      field += std::to_string(std::abs(exponent));
    }
    field += std::string(below(3), ' ');

    const std::string c_text = std::to_string(integer) + "e" + std::to_string(scale);
    const double magnitude = std::strtod(c_text.c_str(), nullptr);
    const double expected = negative ? -magnitude : magnitude;
    const auto value = parse_real(field, d);
    if (std::isinf(expected)) {
      ASSERT_EQ(value, std::nullopt) << '"' << field << '"';
    } else {
      ASSERT_TRUE(value.has_value()) << '"' << field << '"';
      ASSERT_EQ(*value, expected) << '"' << field << "\" d=" << d;
      ASSERT_EQ(std::signbit(*value), std::signbit(expected)) << '"' << field << '"';
    }
  }
}

}  // namespace
}  // namespace record_io
