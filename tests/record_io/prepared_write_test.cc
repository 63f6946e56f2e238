/*
 * Tests PreparedWrite, which is built once from a compiled layout of optional leading literals, a
 * single I, F or D field and optional trailing literals, and then writes one value into a
 * character buffer. The cell tests pass each case through a helper that puts guard bytes around
 * the buffer, and they compare the exact text for rounding, signs, non-finite values, exponent
 * forms and integer limits. Other tests check the record length, the layout shapes refused at
 * construction, and the errors for a value of the wrong kind or a short buffer. A randomized test
 * requires the same bytes and diagnostics as write_in_memory across 400 generated layouts.
 */
#include "record_io/prepared_write.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "record_io/record_writer.h"

namespace record_io {
namespace {

// Used for the non-finite cases; the expectations print NaN without a sign, whatever its sign bit.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Writes into a buffer of `length` columns that has a guard byte on each
// side, so that a write outside the buffer is caught.
std::string prepared(std::string_view layout, const Value& value, std::size_t length) {
  // Construction throws a FatalError for layout shapes outside one field with literals, as
  // RefusesLayoutsOfAnotherShape shows.
  const PreparedWrite write(compile_layout(layout));
  // The interior starts as '?', so a column the write left untouched would show in the result;
  // none of the expectations contain '?', because columns past the record are blanked.
  std::string buffer(length + 2, '?');
  buffer.front() = '<';
  buffer.back() = '>';
  // The span covers only the interior, so a write past either end would overwrite a guard byte.
  write.write(std::span<char>(buffer.data() + 1, length), value);
  EXPECT_EQ(buffer.front(), '<') << layout;
  EXPECT_EQ(buffer.back(), '>') << layout;
  return buffer.substr(1, length);
}

// The length of expected sets the buffer length, so a case longer than the record also checks that
// trailing columns are blanked.
struct CellCase {
  const char* layout;
  Value value;
  const char* expected;  // the whole buffer, as long as the text
};

void expect_cells(const std::vector<CellCase>& cases) {
  for (const CellCase& c : cases) {
    const std::string_view expected(c.expected);
    // The failure message prints the value by its kind, since integer() and real() each read only
    // their own kind.
    EXPECT_EQ(prepared(c.layout, c.value, expected.size()), expected)
        << c.layout << " of "
        << (c.value.kind() == Value::Kind::integer ? std::to_string(c.value.integer())
                                                   : std::to_string(c.value.real()));
  }
}

// For F10.3, 9.9996 rounds to 10.000 and the carry adds a digit; 99999.9996 becomes 100000.000,
// exactly 10 columns; 999999.9996 would need 11, so the field is all asterisks. The leading zero
// is dropped when only it does not fit: F4.3 of 0.5 gives ".500".
TEST(PreparedWrite, FixedRoundingCarriesSignsAndZeros) {
  expect_cells({
      {"(F10.3)", 3.14159, "     3.142"},
      {"(F10.3)", -1.0, "    -1.000"},
      {"(F10.3)", 9.9996, "    10.000"},  // the carry adds an integer digit
      {"(F10.3)", -9.9996, "   -10.000"},
      {"(F10.3)", 99999.9996, "100000.000"},   // the carry fills the field exactly
      {"(F10.3)", 999999.9996, "**********"},  // and then overflows it
      {"(F10.3)", 0.0005001, "     0.001"},
      {"(F10.3)", 0.0, "     0.000"},
      {"(F10.3)", -0.0, "     0.000"},     // no sign on a zero
      {"(F10.3)", -0.0004, "     0.000"},  // nor on a value that rounds to zero
      {"(F10.3)", -0.0006, "    -0.001"},
      {"(F10.3)", 123456.7891, "123456.789"},
      {"(F10.3)", -12345.6784, "-12345.678"},
      {"(F10.3)", -123456.7891, "**********"},
      {"(F10.3)", 1.0e10, "**********"},
      {"(F10.3)", -1.0e300, "**********"},
      {"(F10.3)", 1.0e-300, "     0.000"},
      {"(F4.3)", 0.5, ".500"},  // the leading zero only when it fits
      {"(F5.3)", 0.5, "0.500"},
      {"(F5.3)", -0.5, "-.500"},
      {"(F6.3)", -0.5, "-0.500"},
      {"(F4.3)", -0.5, "****"},
      {"(F3.3)", 0.0, "***"},  // d columns and the point do not fit
      {"(F7.0)", 1234.4, "  1234."},
      {"(F7.0)", 0.4, "     0."},
      {"(F7.0)", -0.6, "    -1."},
      {"(F1.0)", 0.4, "."},
      {"(F10.2)", 0.125, "      0.12"},  // exactly halfway: ties to even
      {"(F10.2)", 0.375, "      0.38"},
      {"(F25.20)", 1.5, "   1.50000000000000000000"},  // beyond 19 digits
  });
}

// A non-finite value is right-justified as NaN or Infinity, with a minus sign on negative infinity
// only. A field too narrow is cut to its width rather than filled with asterisks: F7.2 of
// -Infinity gives "-Infini".
TEST(PreparedWrite, NonFiniteValues) {
  expect_cells({
      {"(F10.3)", kNaN, "       NaN"},
      {"(F10.3)", -kNaN, "       NaN"},
      {"(F10.3)", kInf, "  Infinity"},
      {"(F10.3)", -kInf, " -Infinity"},
      {"(F7.2)", -kInf, "-Infini"},  // cut to the field
      {"(D10.2)", kNaN, "       NaN"},
      {"(D10.2)", -kInf, " -Infinity"},
      {"(' (',F7.2,')')", kNaN, " (    NaN)"},
      {"(' [',F7.0,']')", kInf, " [Infinit]"},
  });
}

TEST(PreparedWrite, ExponentFormsWithTwoAndThreeExponentDigits) {
  expect_cells({
      {"(D10.2)", 123.4, "  0.12D+03"},
      {"(D10.2)", -123.4, " -0.12D+03"},
      {"(D10.2)", 9.96, "  0.10D+02"},  // 0.996 rounds up a power of ten
      {"(D10.2)", 0.000996, "  0.10D-02"},
      {"(D10.2)", 0.5, "  0.50D+00"},
      {"(D10.2)", 0.0, "  0.00D+00"},
      {"(D10.2)", -0.0, "  0.00D+00"},
      {"(D10.2)", 1.0e99, "  0.10+100"},  // three digits: no letter
      {"(D10.2)", 1.0e100, "  0.10+101"},
      {"(D10.2)", -1.5e-200, " -0.15-199"},
      {"(D10.2)", 1.0e-99, "  0.10D-98"},
      {"(D10.2)", 4.9406564584124654e-324, "  0.49-323"},  // the least subnormal
      {"(D10.2)", 1.7976931348623157e308, "  0.18+309"},
      {"(D8.2)", 123.4, "0.12D+03"},
      {"(D7.2)", 123.4, ".12D+03"},
      {"(D7.2)", -123.4, "*******"},
      {"(D6.2)", 123.4, "******"},
      {"(D8.0)", 9.6, "  0.D+02"},  // no mantissa digit: the exponent of 10
      {"(D8.0)", 0.0, "  0.D+00"},
      {"(D30.22)", 0.1, "  0.1000000000000000055511D+00"},  // beyond 19 digits
  });
}

// The most negative int32 needs 11 characters with its sign, so I10 overflows to asterisks while
// I11 fits.
TEST(PreparedWrite, IntegerLimits) {
  expect_cells({
      {"(I10)", 0, "         0"},
      {"(I10)", -7, "        -7"},
      {"(I10)", 2147483647, "2147483647"},
      {"(I10)", -214748364, "-214748364"},
      {"(I10)", -2147483647 - 1, "**********"},  // eleven characters
      {"(I11)", -2147483647 - 1, "-2147483648"},
      {"(I1)", 10, "*"},
      {"(I1)", -1, "*"},
  });
}

// Literals are written as given on each side of the field, and an overflowing field becomes
// asterisks between them. The literal '''' places a single quote.
TEST(PreparedWrite, LiteralsBeforeAndAfterTheField) {
  expect_cells({
      {"(' (',F7.2,')')", 3.14159, " (   3.14)"},
      {"(' (',F7.2,')')", -1234.567, " (*******)"},
      {"(' [',F7.2,']')", 12.3456, " [  12.35]"},
      {"(' [',F7.0,']')", 1234.4, " [  1234.]"},
      {"(' [',F7.0,']')", -0.4, " [     0.]"},
      {"('    LAM ',I1)", 3, "    LAM 3 "},  // the column after the record is blanked
      {"('    LAM ',I1)", 12, "    LAM *"},
      {"('   LAM ',I2)", 12, "   LAM 12 "},
      {"('<','>',I3,'!','''')", 5, "<>  5!'"},  // several literals on each side
      {"(F5.1,'')", 1.25, "  1.2   "},          // an empty literal places nothing
      {"(I3)", 42, " 42       "},
  });
}

// Literal columns plus field width: ' (' is 2, F7.2 is 7 and ')' is 1, giving 10.
TEST(PreparedWrite, RecordLengthIsLiteralsAndField) {
  EXPECT_EQ(PreparedWrite(compile_layout("(F10.3)")).record_length(), 10U);
  EXPECT_EQ(PreparedWrite(compile_layout("(' (',F7.2,')')")).record_length(), 10U);
  EXPECT_EQ(PreparedWrite(compile_layout("('    LAM ',I1)")).record_length(), 9U);
}

struct Refused {
  const char* layout;
  const char* diagnostic;
};

// Each refused shape throws a layout FatalError at construction; the diagnostic names the reason
// and quotes the layout, after the program name passed to diagnostic().
TEST(PreparedWrite, RefusesLayoutsOfAnotherShape) {
  const Refused cases[] = {
      {"(2F5.1)", "t: layout error: cannot prepare a one-value write: a repeat count: \"(2F5.1)\""},
      {"(F5.1,I3)",
       "t: layout error: cannot prepare a one-value write: more than one data descriptor: "
       "\"(F5.1,I3)\""},
      {"(A8)", "t: layout error: cannot prepare a one-value write: a text field: \"(A8)\""},
      {"(1X,F5.1)",
       "t: layout error: cannot prepare a one-value write: a position descriptor: \"(1X,F5.1)\""},
      {"(T3,I2)",
       "t: layout error: cannot prepare a one-value write: a position descriptor: \"(T3,I2)\""},
      {"(F5.1/)",
       "t: layout error: cannot prepare a one-value write: a slash or a group: \"(F5.1/)\""},
      {"(1(F5.1))",
       "t: layout error: cannot prepare a one-value write: a slash or a group: \"(1(F5.1))\""},
      {"('abc')",
       "t: layout error: cannot prepare a one-value write: no data descriptor: "
       "\"('abc')\""},
      {"()", "t: layout error: cannot prepare a one-value write: no data descriptor: \"()\""},
  };
  for (const Refused& c : cases) {
    try {
      const PreparedWrite write(compile_layout(c.layout));
      // Reached only when the constructor did not throw.
      ADD_FAILURE() << c.layout << " was prepared";
    } catch (const FatalError& error) {
      EXPECT_EQ(error.kind(), Failure::layout) << c.layout;
      EXPECT_EQ(error.diagnostic("t"), c.diagnostic);
    }
  }
}

// The error of a write, or nullopt when it succeeds.
template <typename Write>
std::optional<std::string> error_of(Write write) {
  // Only a FatalError is caught and turned into its diagnostic; any other exception propagates to
  // the test.
  try {
    write();
  } catch (const FatalError& error) {
    return error.diagnostic("t");
  }
  return std::nullopt;
}

TEST(PreparedWrite, ValueOfTheWrongKindOrShortBuffer) {
  const PreparedWrite fixed(compile_layout("(' (',F7.2,')')"));
  const PreparedWrite count(compile_layout("(I10)"));
  std::string cell(10, '?');
  // An integer value is refused by an F field instead of being converted.
  EXPECT_EQ(error_of([&] { fixed.write(cell, 3); }),
            "t: layout error: F7.2 cannot write a non-real value");
  EXPECT_EQ(error_of([&] { fixed.write(cell, "abc"); }),
            "t: layout error: F7.2 cannot write a non-real value");
  EXPECT_EQ(error_of([&] { count.write(cell, 1.5); }),
            "t: layout error: I10 cannot write a non-integer value");
  // One column short: the closing literal overflows after the field was
  // written; the I10 field overflows before anything is.
  std::string short_cell(9, '?');
  // The opening literal and the field fill all 9 columns, " (   1.50"; the closing ')' then
  // overflows, and the columns already written stay in the buffer.
  EXPECT_EQ(error_of([&] { fixed.write(short_cell, 1.5); }),
            "t: record overflow: internal record: the output overflows the record of 9 "
            "characters");
  EXPECT_EQ(short_cell, " (   1.50");
  // I10 cannot fit in 9 columns; afterwards the buffer is all blanks, so its earlier contents are
  // cleared although no digit is written.
  EXPECT_EQ(error_of([&] { count.write(short_cell, 3); }),
            "t: record overflow: internal record: the output overflows the record of 9 "
            "characters");
  EXPECT_EQ(short_cell, "         ");
}

// A random value of the kind, biased towards the edges: rounding
// boundaries, powers of ten, non-finite values, arbitrary bit patterns.
Value random_value(Value::Kind kind, std::mt19937_64& rng) {
  if (kind == Value::Kind::integer) {
    const std::int32_t edges[] = {0, -1, 9, 10, -10, 99999, 2147483647, -2147483647 - 1};
    // One draw in four comes from the edges; the rest are raw 32-bit values or, half the time, the
    // same reduced mod 100000, keeping the sign, so narrow fields often fit.
    if (rng() % 4 == 0) return edges[rng() % std::size(edges)];
    const auto bits = static_cast<std::int32_t>(rng());
    return rng() % 2 == 0 ? bits : bits % 100000;
  }
  switch (rng() % 6) {
    case 0:
      // Any bit pattern, so subnormals, NaNs with payloads and huge magnitudes all occur.
      return std::bit_cast<double>(rng());
    case 1: {
      // 9.9995, 0.0005 and 999.5 lie on three-decimal and integer rounding ties; 1.0e-310 is
      // subnormal.
      const double edges[] = {0.0, -0.0, kInf, -kInf, kNaN, 9.9995, 0.0005, 999.5, 1.0e-310};
      return edges[rng() % std::size(edges)];
    }
    case 2:  // decimals with up to 7 fraction digits: ties and near ties
      // An integer in [-10^7, 10^7] divided by 10^k for k from 0 to 7.
      return static_cast<double>(static_cast<std::int64_t>(rng() % 20000001) - 10000000) /
             std::pow(10.0, static_cast<double>(rng() % 8));
    case 3:
      // A 53-bit integer scaled by a power of two from 2^-180 to 2^59.
      return std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 240) - 180);
    default:
      // Multiples of 0.0005 in [-500, 500], half of them on a three-decimal tie.
      return (static_cast<double>(rng() % 2000001) - 1000000.0) * 0.0005;
  }
}

TEST(PreparedWrite, SameBytesAndErrorsAsWriteInMemory) {
  // The fixed seed makes every run draw the same layouts and values, so a failure can be
  // reproduced.
  std::mt19937_64 rng(20240613);
  const char* descriptors[] = {"I", "F", "D"};
  const char* literals[] = {"", "' ('", "' ['", "'    LAM '", "'x','yz'"};
  const char* closings[] = {"", "')'", "']'", "'ab',''"};
  for (int layout_number = 0; layout_number < 400; ++layout_number) {
    const std::string descriptor = descriptors[rng() % 3];
    // Width is 1 to 25; for F and D the decimals run 0 to 21, so fields too narrow for their
    // decimals are generated too.
    std::string field = descriptor + std::to_string(1 + rng() % 25);
    if (descriptor != "I") field += "." + std::to_string(rng() % 22);
    std::string text = "(";
    const std::string before = literals[rng() % std::size(literals)];
    const std::string after = closings[rng() % std::size(closings)];
    // A literal is joined with a comma only when one was chosen, so "(F5.1)" and "(' (',F5.1)"
    // both occur.
    if (!before.empty()) text += before + ",";
    text += field;
    if (!after.empty()) text += "," + after;
    text += ")";
    const Layout layout = compile_layout(text);
    const PreparedWrite write(layout);
    const Value::Kind kind = descriptor == "I" ? Value::Kind::integer : Value::Kind::real;
    for (int trial = 0; trial < 250; ++trial) {
      // Now and then a value of the other kind, or a buffer too short.
      const Value::Kind value_kind =
          rng() % 50 == 0
              ? (kind == Value::Kind::integer ? Value::Kind::real : Value::Kind::integer)
              : kind;
      const Value value = random_value(value_kind, rng);
      // Up to 3 spare columns exercise the blanking past the record.
      std::size_t size = write.record_length() + rng() % 4;
      // One trial in 40 uses a buffer shorter than the record; record_length() is at least the
      // field width of 1, so the modulus is never zero.
      if (rng() % 40 == 0) size = rng() % write.record_length();
      std::string expected(size, '?');
      std::string actual(size, '?');
      // Both buffers start as the same '?' text, and the reference writes the layout with a
      // one-element value list.
      const auto expected_error = error_of([&] { write_in_memory(expected, layout, {value}); });
      const auto actual_error = error_of([&] { write.write(actual, value); });
      ASSERT_EQ(actual_error, expected_error) << text;
      // The buffers are compared even after an error, so partial output must also match.
      ASSERT_EQ(actual, expected) << text;
    }
  }
}

}  // namespace
}  // namespace record_io
