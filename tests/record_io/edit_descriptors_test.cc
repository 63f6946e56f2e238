// The output of every edit descriptor and edit mode, case by case. Each
// expected field is worked out by hand from the descriptor's rules; a
// value that is not exactly a double notes where its stored value lies.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "record_io/record_writer.h"
#include "tests/record_io/layout_error.h"

namespace record_io {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kLargest = std::numeric_limits<double>::max();          // 1.7976931348623157e308
constexpr double kSmallestNormal = std::numeric_limits<double>::min();   // 2.2250738585072014e-308
constexpr double kSmallest = std::numeric_limits<double>::denorm_min();  // 4.9406564584124654e-324

// The record one write of `values` by `layout` makes, in a buffer as wide
// as the expected record (a longer write is an overflow error).
std::string record(std::string_view layout, std::initializer_list<Value> values, std::size_t width,
                   Rounding rounding = Rounding::nearest_even) {
  std::string buffer(width, '?');
  write_in_memory(buffer, compile_layout(layout), values, rounding);
  return buffer;
}

struct Case {
  const char* layout;
  double value;
  const char* expected;
};

void check(std::initializer_list<Case> cases, Rounding rounding = Rounding::nearest_even) {
  for (const Case& c : cases) {
    const std::string expected = c.expected;
    EXPECT_EQ(expected, record(c.layout, {c.value}, expected.size(), rounding))
        << c.layout << " of " << c.value;
  }
}

TEST(EditDescriptorsTest, ExponentForms) {
  check({
      {"(E12.4)", 1234.5678, "  0.1235E+04"},
      {"(ES12.4)", 1234.5678, "  1.2346E+03"},
      {"(EN12.4)", 1234.5678, "  1.2346E+03"},
      {"(EN12.4)", 12345.678, " 12.3457E+03"},
      {"(EN12.4)", 123456.78, "123.4568E+03"},
      {"(EN12.4)", 0.012345, " 12.3450E-03"},
      {"(EN13.4)", -0.5, "-500.0000E-03"},
      {"(E10.3)", 0.0, " 0.000E+00"},
      {"(E10.3)", -0.0, " 0.000E+00"},
      {"(ES10.3)", 0.0, " 0.000E+00"},
      {"(EN10.3)", -0.0, " 0.000E+00"},
      {"(E10.3)", -1.0, "-0.100E+01"},
      {"(E9.3)", -1.0, "-.100E+01"},  // no room for the optional zero
      {"(E8.3)", -1.0, "********"},
      {"(ES10.3)", -1.0, "-1.000E+00"},
      {"(ES9.3)", -1.0, "*********"},  // ES has no optional zero to leave out
      {"(ES9.3)", 1.0, "1.000E+00"},
      {"(ES8.3)", 1.0, "********"},
  });
}

TEST(EditDescriptorsTest, ExponentsOfOneTwoAndThreeDigits) {
  check({
      {"(E10.3)", 1e100, " 0.100+101"},  // past two digits the letter goes
      {"(E10.3)", 1e-100, " 0.100E-99"},
      {"(E10.3)", 1e-101, " 0.100-100"},
      {"(E11.3E3)", 1e100, " 0.100E+101"},
      {"(E11.3E3)", 12.0, " 0.120E+002"},
      {"(E9.3E1)", 12.0, " 0.120E+2"},
      {"(E9.3E1)", 1e10, "*********"},  // exponent 11 does not fit one digit
      {"(E9.3E1)", 1e8, " 0.100E+9"},
      {"(E9.3E1)", 1e9, "*********"},
      {"(ES11.3E3)", 1e-5, " 1.000E-005"},
      {"(EN9.3E1)", 1e-5, "10.000E-6"},
      {"(E12.5)", kLargest, " 0.17977+309"},
      {"(ES12.4)", kSmallestNormal, "  2.2251-308"},
      {"(E12.5)", kSmallest, " 0.49407-323"},
      {"(ES12.5E3)", kSmallest, "4.94066E-324"},
      {"(EN14.3)", kSmallest, "     4.941-324"},
      {"(EN14.3)", kLargest, "   179.769+306"},
  });
}

TEST(EditDescriptorsTest, RoundingUpToTheNextPowerOfTen) {
  check({
      {"(E10.3)", 9.9996, " 0.100E+02"},
      {"(ES10.3)", 9.9996, " 1.000E+01"},
      {"(EN10.1)", 999.96, "   1.0E+03"},  // 1000.0 takes one integer digit
      {"(EN10.1)", 999.94, " 999.9E+00"},
      {"(E10.3)", 0.99996, " 0.100E+01"},
      {"(D10.3)", 0.99996, " 0.100D+01"},
      {"(F6.2)", 9.999, " 10.00"},
  });
}

TEST(EditDescriptorsTest, NonFiniteValues) {
  check({
      {"(E10.3)", kNaN, "       NaN"},
      {"(ES10.3)", kInf, "  Infinity"},
      {"(EN10.3)", -kInf, " -Infinity"},
      {"(G10.3)", kInf, "  Infinity"},
      {"(SP,E10.3)", kInf, " +Infinity"},
      {"(E5.1)", -kInf, "-Infi"},
  });
}

TEST(EditDescriptorsTest, ScaleFactorOnE) {
  // 1234.5678 is 0.12345678E+04; every k that E12.4 allows, with d + k
  // significant digits for k <= 0 and d + 1 for k > 0.
  check({
      {"(-3PE12.4)", 1234.5678, "  0.0001E+07"},
      {"(-2PE12.4)", 1234.5678, "  0.0012E+06"},
      {"(-1PE12.4)", 1234.5678, "  0.0123E+05"},
      {"(0PE12.4)", 1234.5678, "  0.1235E+04"},
      {"(1PE12.4)", 1234.5678, "  1.2346E+03"},
      {"(2PE12.4)", 1234.5678, "  12.346E+02"},
      {"(3PE12.4)", 1234.5678, "  123.46E+01"},
      {"(4PE12.4)", 1234.5678, "  1234.6E+00"},
      {"(5PE12.4)", 1234.5678, "  12346.E-01"},
      {"(1PD10.2)", 123.4, "  1.23D+02"},
      {"(1PE12.4)", 0.0, "  0.0000E+00"},
      {"(1P,E10.3,E10.3)", 0.5, " 5.000E-01"},
  });
  for (const char* refused : {"(-4PE12.4)", "(6PE12.4)", "(-1PD10.1)", "(3PD10.1)"}) {
    EXPECT_NE("", layout_error([&] { record(refused, {1.0}, 12); })) << refused;
  }
  EXPECT_EQ("the scale factor -4P cannot go with E12.4",
            layout_error([] { record("(-4PE12.4)", {1.0}, 12); }));
}

TEST(EditDescriptorsTest, ScaleFactorOnFAndNoneOnESOrEN) {
  check({
      {"(2PF8.2)", 1.5, "  150.00"},
      {"(-1PF8.3)", 1234.5678, " 123.457"},
      // 0.5 scaled by 10^-3 is exactly half of 0.001, not the double
      // nearest 0.0005 (which lies above it): to the even 0.000.
      {"(-3PF8.3)", 0.5, "   0.000"},
      {"(2PES10.3)", 1234.5, " 1.234E+03"},  // a tie, to even; k has no effect
      {"(-2PEN10.3)", 1234.5, " 1.234E+03"},
      {"(3P,F6.1,F6.1)", 0.25, " 250.0"},
  });
}

TEST(EditDescriptorsTest, GeneralSwitchesBetweenFAndE) {
  check({
      {"(G12.4)", 1234.5678, "   1235.    "},
      {"(G12.4)", 0.1, "  0.1000    "},
      {"(G12.4)", 0.09999, "  0.9999E-01"},
      {"(G12.4)", 0.099996, "  0.1000    "},  // rounds up to 0.1000: F editing
      {"(G12.4)", 9999.0, "   9999.    "},
      {"(G12.4)", 9999.5, "  0.1000E+05"},  // a tie that rounds to 10000
      {"(G12.4)", 10000.0, "  0.1000E+05"},
      {"(G12.4)", 1.0, "   1.000    "},
      {"(G12.4)", 0.0, "   0.000    "},
      {"(G12.4)", -0.0, "   0.000    "},
      {"(G12.4)", -0.5, " -0.5000    "},
      {"(G12.4E3)", 1.0, "  1.000     "},
      {"(G12.4E3)", 1e5, " 0.1000E+006"},
      {"(G8.4)", 1234.5678, "********"},         // F4.0 cannot hold 1235.
      {"(2PG12.4)", 1234.5678, "   1235.    "},  // no scale factor on F editing
      {"(2PG12.4)", 123456.0, "  12.346E+04"},
      {"(G5.4)", 1.0, "*****"},
  });
}

// Ties (values exactly halfway, 0.125 and 2.5 are doubles exactly) and
// values just off a tie (0.1 lies above 0.1, 0.3 below 0.3).
TEST(EditDescriptorsTest, RoundingModes) {
  struct ModeCase {
    const char* layout;
    double value;
    const char* rn;  // RN: nearest, ties to even
    const char* rc;  // RC: nearest, ties away from zero
    const char* ru;  // RU: up
    const char* rd;  // RD: down
    const char* rz;  // RZ: toward zero
  };
  const ModeCase cases[] = {
      {"E10.2", 0.125, "  0.12E+00", "  0.13E+00", "  0.13E+00", "  0.12E+00", "  0.12E+00"},
      {"E10.2", -0.125, " -0.12E+00", " -0.13E+00", " -0.12E+00", " -0.13E+00", " -0.12E+00"},
      {"E10.2", 0.375, "  0.38E+00", "  0.38E+00", "  0.38E+00", "  0.37E+00", "  0.37E+00"},
      {"F7.0", 2.5, "     2.", "     3.", "     3.", "     2.", "     2."},
      {"F7.0", -2.5, "    -2.", "    -3.", "    -2.", "    -3.", "    -2."},
      {"F5.1", 0.1, "  0.1", "  0.1", "  0.2", "  0.1", "  0.1"},
      {"F5.1", 0.3, "  0.3", "  0.3", "  0.3", "  0.2", "  0.2"},
      {"F5.1", 0.01, "  0.0", "  0.0", "  0.1", "  0.0", "  0.0"},
      {"F5.1", -0.01, "  0.0", "  0.0", "  0.0", " -0.1", "  0.0"},
      {"F20.17", 0.1, " 0.10000000000000001", " 0.10000000000000001", " 0.10000000000000001",
       " 0.10000000000000000", " 0.10000000000000000"},
      {"ES10.3", 0.1, " 1.000E-01", " 1.000E-01", " 1.001E-01", " 1.000E-01", " 1.000E-01"},
      {"EN10.1", 999.96, "   1.0E+03", "   1.0E+03", "   1.0E+03", " 999.9E+00", " 999.9E+00"},
      {"G12.4", 9999.5, "  0.1000E+05", "  0.1000E+05", "  0.1000E+05", "   9999.    ",
       "   9999.    "},
      {"D10.2", 0.125, "  0.12D+00", "  0.13D+00", "  0.13D+00", "  0.12D+00", "  0.12D+00"},
      {"E10.2", 1e-300, "  0.10-299", "  0.10-299", "  0.11-299", "  0.10-299", "  0.10-299"},
      {"F30.25", 1e-30, "   0.0000000000000000000000000", "   0.0000000000000000000000000",
       "   0.0000000000000000000000001", "   0.0000000000000000000000000",
       "   0.0000000000000000000000000"},
      {"ES30.22", 1.0 / 3.0, "  3.3333333333333331482962E-01", "  3.3333333333333331482962E-01",
       "  3.3333333333333331482962E-01", "  3.3333333333333331482961E-01",
       "  3.3333333333333331482961E-01"},
  };
  const char* const modes[] = {"RN", "RC", "RU", "RD", "RZ"};
  const Rounding roundings[] = {Rounding::nearest_even, Rounding::nearest_away, Rounding::up,
                                Rounding::down, Rounding::toward_zero};
  for (const ModeCase& c : cases) {
    const char* const expected[] = {c.rn, c.rc, c.ru, c.rd, c.rz};
    for (int m = 0; m < 5; ++m) {
      const std::string want = expected[m];
      // The mode set in the layout, and the same mode given to the write.
      const std::string in_layout = std::string("(") + modes[m] + "," + c.layout + ")";
      EXPECT_EQ(want, record(in_layout, {c.value}, want.size())) << in_layout << " " << c.value;
      const std::string plain = std::string("(") + c.layout + ")";
      EXPECT_EQ(want, record(plain, {c.value}, want.size(), roundings[m]))
          << plain << " " << modes[m] << " " << c.value;
    }
  }
  // A mode in the layout overrides the one the write starts with, from
  // where it stands on.
  EXPECT_EQ("     3.     2.     3.",
            record("(F7.0,RZ,F7.0,RC,F7.0)", {2.5, 2.5, 2.5}, 21, Rounding::up));
}

}  // namespace
}  // namespace record_io
