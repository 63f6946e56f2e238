// The input forms of the newer descriptors and modes: E, ES, EN, G and F
// read alike, kP only without an exponent, BN and BZ, B, O, Z, G of each
// kind of variable; and the round trip of wide real forms over random
// doubles.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "record_io/record_reader.h"
#include "record_io/record_writer.h"

namespace record_io {
namespace {

double real_of(std::string_view layout, std::string_view field) {
  double value = -999.0;
  read_in_memory(field, compile_layout(layout), {value});
  return value;
}

std::int32_t integer_of(std::string_view layout, std::string_view field) {
  std::int32_t value = -999;
  read_in_memory(field, compile_layout(layout), {value});
  return value;
}

Failure failure_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& error) {
    return error.kind();
  }
  ADD_FAILURE() << "no fatal error";
  return Failure::limit;
}

TEST(EditInputTest, RealFormsReadAlike) {
  for (const char* layout : {"(E10.3)", "(ES10.3)", "(EN10.3)", "(G10.3)", "(D10.3)", "(F10.3)"}) {
    EXPECT_EQ(1234.0, real_of(layout, "  1.234E+3")) << layout;
    EXPECT_EQ(1234.0, real_of(layout, "  1.234+3")) << layout;
    EXPECT_EQ(1.234, real_of(layout, "    1234  ")) << layout;  // three implied decimals
    EXPECT_EQ(-0.5, real_of(layout, "   -.5")) << layout;
    EXPECT_EQ(Failure::conversion, failure_of([&] { real_of(layout, "  1.2.3"); })) << layout;
  }
}

TEST(EditInputTest, ScaleFactorOnlyWithoutExponent) {
  EXPECT_EQ(1.5, real_of("(2PF8.2)", "  150.00"));
  EXPECT_EQ(1.5, real_of("(2PE10.3)", "    150.00"));
  EXPECT_EQ(150.0, real_of("(2PE10.3)", "    1.5E2"));
  EXPECT_EQ(150.0, real_of("(2PE10.3)", "    1.5+2"));
  EXPECT_EQ(120.0, real_of("(-1PF5.0)", "   12"));
  EXPECT_EQ(0.012345, real_of("(2PF8.4)", "   12345"));  // 1.2345 implied, then / 100
  // Exact: 1.1 / 10 read as one decimal, not the quotient of two doubles.
  EXPECT_EQ(0.11, real_of("(1PF5.1)", "  1.1"));
  // The scale factor of the layout holds for the fields after it.
  double a = 0;
  double b = 0;
  read_in_memory("  1.  2.", compile_layout("(F4.0,1P,F4.0)"), {a, b});
  EXPECT_EQ(1.0, a);
  EXPECT_EQ(0.2, b);
}

TEST(EditInputTest, BlankModes) {
  EXPECT_EQ(12, integer_of("(BN,I4)", " 1 2"));
  EXPECT_EQ(102, integer_of("(BZ,I4)", " 1 2"));
  EXPECT_EQ(1200, integer_of("(BZ,I4)", "12  "));
  EXPECT_EQ(1000, integer_of("(BZ,I4)", "1"));  // past the record's end, blanks too
  EXPECT_EQ(0, integer_of("(BZ,I4)", "    "));
  EXPECT_EQ(-10, integer_of("(BZ,I4)", " -1 "));
  EXPECT_EQ(15.0, real_of("(BZ,F6.2)", "  15  "));  // 1500, two implied decimals
  EXPECT_EQ(1.5, real_of("(BZ,F6.2)", " 1.5  "));
  EXPECT_EQ(150.0, real_of("(BZ,E7.1)", " 1.5E 2"));  // the exponent 02
  EXPECT_EQ(12, integer_of("(BZ,BN,I4)", "1 2 "));
  std::int32_t first = 0;
  std::int32_t second = 0;
  read_in_memory("1 1 ", compile_layout("(I2,BZ,I2)"), {first, second});
  EXPECT_EQ(1, first);
  EXPECT_EQ(10, second);
}

TEST(EditInputTest, BinaryOctalHexadecimal) {
  EXPECT_EQ(255, integer_of("(Z8)", "      FF"));
  EXPECT_EQ(255, integer_of("(Z8)", "ff"));
  EXPECT_EQ(-1, integer_of("(Z8)", "FFFFFFFF"));
  EXPECT_EQ(INT32_MIN, integer_of("(Z8)", "80000000"));
  EXPECT_EQ(5, integer_of("(B8)", "  101"));
  EXPECT_EQ(5, integer_of("(B8)", " 1 0 1"));
  EXPECT_EQ(511, integer_of("(O3)", "777"));
  EXPECT_EQ(0, integer_of("(Z4)", "    "));
  EXPECT_EQ(4096, integer_of("(BZ,Z4)", "1   "));
  for (const char* bad : {"(B4)102", "(O2)8", "(Z9)100000000", "(Z4)-1", "(Z4)+1", "(Z4)0G"}) {
    const std::string text = bad;
    const std::size_t close = text.find(')');
    EXPECT_EQ(Failure::conversion,
              failure_of([&] { integer_of(text.substr(0, close + 1), text.substr(close + 1)); }))
        << bad;
  }
}

TEST(EditInputTest, GeneralReadsByTheVariable) {
  std::int32_t n = 0;
  bool flag = false;
  std::array<char, 3> text{};
  double x = 0;
  read_in_memory("  -42 .T abc 1.5", compile_layout("(G5.1,G3.1,1X,G3.1,G4.1)"),
                 {n, flag, text, x});
  EXPECT_EQ(-42, n);
  EXPECT_TRUE(flag);
  EXPECT_EQ("abc", std::string(text.data(), 3));
  EXPECT_EQ(1.5, x);
}

TEST(EditInputTest, PositionsAndColon) {
  std::array<char, 3> whole{};
  std::array<char, 1> again{};
  read_in_memory("abc", compile_layout("(A3,TL2,A1)"), {whole, again});
  EXPECT_EQ('b', again[0]);
  std::int32_t a = 0;
  std::int32_t b = 0;
  read_in_memory(" 1xx 2", compile_layout("(I2,TR2,I2)"), {a, b});
  EXPECT_EQ(2, b);
}

TEST(EditInputTest, ZeroWidthCannotBeRead) {
  double x = 0;
  std::int32_t n = 0;
  EXPECT_EQ(Failure::layout,
            failure_of([&] { read_in_memory("1.5", compile_layout("(F0.1)"), {x}); }));
  EXPECT_EQ(Failure::layout,
            failure_of([&] { read_in_memory("15", compile_layout("(I0)"), {n}); }));
}

// Writing then reading a real form wide enough for 17 significant digits
// gives back the same double; with directed rounding, what RD writes
// reads back at most the value and what RU writes at least.
TEST(EditInputTest, RoundTripOverRandomDoubles) {
  std::mt19937_64 random(20261214);
  const char* const layouts[] = {"(ES25.16E3)", "(E25.17E3)", "(D25.17)",
                                 "(EN26.16E3)", "(G25.17E3)", "(1PE25.16E3)"};
  std::string field(26, ' ');
  for (int i = 0; i < 4000; ++i) {
    double value = std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    if (i % 4 == 0) value = std::ldexp(static_cast<double>(random() >> 11), -53);  // in [0, 1)
    for (const char* text : layouts) {
      const Layout layout = compile_layout(text);
      field.assign(26, ' ');
      write_in_memory(field, layout, {value});
      double back = 0;
      read_in_memory(field, layout, {back});
      ASSERT_EQ(value, back) << text << " " << field;
    }
    const Layout es = compile_layout("(ES25.16E3)");
    for (const Rounding rounding : {Rounding::down, Rounding::up}) {
      field.assign(26, ' ');
      write_in_memory(field, es, {value}, rounding);
      double back = 0;
      read_in_memory(field, es, {back});
      if (rounding == Rounding::down) {
        ASSERT_LE(back, value) << field;
      } else {
        ASSERT_GE(back, value) << field;
      }
    }
  }
}

}  // namespace
}  // namespace record_io
