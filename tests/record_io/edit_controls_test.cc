// Integer forms, plus signs, positions, the colon, Hollerith literals,
// minimal widths, G of items other than reals, and the layout errors of
// the notation's newer descriptors: each expected record worked out by
// hand.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "record_io/record_writer.h"
#include "record_io/streams.h"
#include "tests/record_io/layout_error.h"

namespace record_io {
namespace {

// Writes the values into a buffer of `width` columns prefilled with '?', so a column the write
// leaves as it was stays '?' and does not pass as a blank; one record only, with no line end.
std::string record(std::string_view layout, std::initializer_list<Value> values,
                   std::size_t width) {
  std::string buffer(width, '?');
  write_in_memory(buffer, compile_layout(layout), values);
  return buffer;
}

// The records a write to standard output makes, LF after each.
std::string lines(std::string_view layout, std::initializer_list<Value> values) {
  // Unlike record, this goes through write_records, so reversion and the colon can start or end
  // records; the sink's bytes are read only after the writer is flushed.
  StringSink sink;
  RecordWriter out(sink, LineEnd::lf);
  write_records(out, compile_layout(layout), values);
  out.flush();
  return sink.bytes();
}

// One single-value case; the length of `expected` also sets the buffer width, so a record one
// column too long or too short fails.
struct Case {
  const char* layout;
  Value value;
  const char* expected;
};

void check(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    const std::string expected = c.expected;
    // With "(I3.0)" and 0 the buffer is three columns, and the expected "   " shows the write
    // filling all three with blanks.
    EXPECT_EQ(expected, record(c.layout, {c.value}, expected.size())) << c.layout;
  }
}

TEST(EditControlsTest, IntegerWithMinimumDigits) {
  check({
      {"(I5.3)", 7, "  007"},
      {"(I5.3)", -7, " -007"},
      {"(I3.3)", 7, "007"},
      {"(I3.3)", -7, "***"},
      {"(I3.0)", 0, "   "},  // m = 0 and a zero: blanks only
      {"(I3.0)", 5, "  5"},
      {"(I5.1)", 0, "    0"},
      {"(I11.10)", INT_MIN, "-2147483648"},
  });
}

TEST(EditControlsTest, BinaryOctalHexadecimal) {
  check({
      {"(B8)", 5, "     101"},
      {"(B8.6)", 5, "  000101"},
      {"(O6)", 8, "    10"},
      {"(O12)", -1, " 37777777777"},  // the 32 bits of -1
      {"(Z8)", 255, "      FF"},
      {"(Z8)", -1, "FFFFFFFF"},
      {"(Z4)", -1, "****"},
      {"(Z3.2)", 10, " 0A"},
      {"(Z2.0)", 0, "  "},
      {"(Z2)", 0, " 0"},
      {"(B32)", INT_MIN, "10000000000000000000000000000000"},
      {"(SP,Z4)", 255, "  FF"},  // no sign on these forms
  });
}

TEST(EditControlsTest, PlusSigns) {
  // SP, SS and S switch the plus sign per field: 1 under SP gives " +1", 2 under SS "  2", 3 under
  // SP again " +3", 4 under S "  4", twelve columns in all.
  EXPECT_EQ(" +1  2 +3  4", record("(SP,I3,SS,I3,SP,I3,S,I3)", {1, 2, 3, 4}, 12));
  check({
      {"(SP,I4)", 7, "  +7"},
      {"(SP,I4)", 0, "  +0"},
      {"(SP,I4)", -7, "  -7"},
      {"(SP,I2)", 10, "**"},
      {"(SP,I4.3)", 7, "+007"},
      {"(SP,F6.2)", 1.5, " +1.50"},
      {"(SP,F4.2)", 0.5, "+.50"},
      {"(SP,F6.2)", -0.0, " +0.00"},
      {"(SP,F6.2)", -0.001, " +0.00"},  // rounds to zero: no minus, so a plus
      {"(SP,E10.3)", 1.0, "+0.100E+01"},
      {"(SP,ES10.3)", 1.0, "+1.000E+00"},
      {"(SP,EN10.3)", -1.0, "-1.000E+00"},
      {"(SP,D10.2)", 123.4, " +0.12D+03"},
      {"(SP,G12.4)", 1.0, "  +1.000    "},
      {"(SP,F6.1)", 99.96, "+100.0"},
      {"(SP,F5.1)", 99.96, "*****"},
  });
}

// A width of 0 makes the field exactly as wide as its text, so each expected string is also the
// buffer size.
TEST(EditControlsTest, MinimalWidths) {
  check({
      {"(F0.2)", 3.14159, "3.14"},
      {"(F0.3)", 0.5, "0.500"},
      {"(F0.1)", -2.25, "-2.2"},  // a tie, to even
      {"(F0.0)", 0.4, "0."},
      {"(F0.2)", -0.001, "0.00"},
      {"(SP,F0.2)", 3.14159, "+3.14"},
      {"(F0.2)", 1e20, "100000000000000000000.00"},
      {"(2PF0.1)", 12.5, "1250.0"},
      {"(F0.1)", std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {"(F0.1)", -std::numeric_limits<double>::infinity(), "-Infinity"},
      {"(I0)", -123, "-123"},
      {"(I0.5)", 42, "00042"},
      {"(I0.0)", 0, ""},
      {"(B0)", 10, "1010"},
      {"(Z0)", 0, "0"},
      {"(O0)", -1, "37777777777"},
  });
  // Three minimal fields in one record: "2.0", "-12" and nothing for I0.0 of zero, so
  // 1+3+1+3+1+0+1 = 10 columns.
  EXPECT_EQ("[2.0|-12|]", record("('[',F0.1,'|',I0,'|',I0.0,']')", {2.0, -12, 0}, 10));
}

TEST(EditControlsTest, GeneralOfOtherKinds) {
  // G on a non-real follows the item's kind: -42 as an integer in six columns, T right-aligned,
  // "ab" padded on the left and "abc" cut to its first two characters.
  check({
      {"(G6.2)", -42, "   -42"},
      {"(G5.2)", true, "    T"},
      {"(G4.1)", "ab", "  ab"},
      {"(G2.1)", "abc", "ab"},
      {"(G3.1E2)", false, "  F"},
  });
}

TEST(EditControlsTest, Positions) {
  // A3 leaves the position at column 4; TL2 moves it back to column 2, so X replaces b.
  EXPECT_EQ("aXc", record("(A3,TL2,A1)", {"abc", "X"}, 3));
  EXPECT_EQ("a  b", record("(A1,TR2,A1)", {"a", "b"}, 4));
  // TL5 from column 3 would go before column 1 and stops there, so X replaces a.
  EXPECT_EQ("Xb", record("(A2,TL5,A1)", {"ab", "X"}, 2));  // not before column 1
  // a goes to column 5, leaving the position at 6; TL3 goes back to column 3 for b, and the
  // columns skipped come out blank.
  EXPECT_EQ("  b a", record("(T5,A1,TL3,A1)", {"a", "b"}, 5));
  // Through the walk too: the group's second pass starts where TL left.
  EXPECT_EQ("aXbYd\n", lines("(2(A3,TL2,A1))", {"abc", "X", "bcd", "Y"}));
  // Without the group, reversion to the whole layout starts a second record for the second pair.
  EXPECT_EQ("aXc\nbYd\n", lines("(A3,TL2,A1)", {"abc", "X", "bcd", "Y"}));
}

TEST(EditControlsTest, ColonStopsWhenNoValueIsLeft) {
  // With no value left for the next item, the colon ends the record, so ' end' is not written.
  EXPECT_EQ(" 1\n", lines("(I2,:,' end')", {1}));
  EXPECT_EQ(" 1 end\n", lines("(I2,' end')", {1}));
  EXPECT_EQ(" 1 x\n 2\n", lines("(I2,:,' x')", {1, 2}));
  // No values at all: the literal before the colon is still written, the one after it is not.
  EXPECT_EQ("x\n", lines("('x',:,'y')", {}));
  EXPECT_EQ(" 1,  2\n", lines("(I2:', ',I2:', ')", {1, 2}));  // commas may go around a colon
}

TEST(EditControlsTest, HollerithLiterals) {
  // The count 5 takes the five characters after H, the blank included, as literal text.
  EXPECT_EQ("ab cd 7", record("(5Hab cd,I2)", {7}, 7));
  EXPECT_EQ("'5", record("(1H',I1)", {5}, 2));
  // A lower-case h counts too, and the comma and parenthesis inside the count are text, not layout
  // syntax.
  EXPECT_EQ("x,)y", record("(3hx,),'y')", {}, 4));
}

TEST(EditControlsTest, DescriptorRefusesAnItemOfAnotherKind) {
  // The message names the descriptor as written, E12.4E3 here, and the kind of value refused.
  EXPECT_EQ("E12.4E3 cannot write an integer value",
            layout_error([] { record("(E12.4E3)", {1}, 12); }));
  EXPECT_EQ("Z8 cannot write a real value", layout_error([] { record("(Z8)", {1.0}, 8); }));
  EXPECT_EQ("I5.3 cannot write a non-integer value",
            layout_error([] { record("(I5.3)", {1.0}, 5); }));
  EXPECT_EQ("ES10.3 cannot write a logical value",
            layout_error([] { record("(ES10.3)", {true}, 10); }));
  EXPECT_EQ("B0 cannot write a character value", layout_error([] { record("(B0)", {"1"}, 8); }));
  EXPECT_EQ("F0.2 cannot write a non-real value", layout_error([] { record("(F0.2)", {1}, 8); }));
}

TEST(EditControlsTest, MalformedLayouts) {
  struct Bad {
    const char* text;
    const char* detail;
  };
  for (const Bad& bad : {
           Bad{"(E12.4E0)", "exponent digits must be at least 1"},
           Bad{"(I5.6)", "more digits than the width"},
           Bad{"(G10)", "missing \".d\""},
           Bad{"(TL)", "missing column after T"},
           Bad{"(2SP,I2)", "an edit mode or position takes no repeat count"},
           Bad{"(P,F5.1)", "missing scale factor before P"},
           Bad{"(-2X)", "\"P\" expected after a signed scale factor"},
           Bad{"(A0)", "field width must be at least 1"},
           Bad{"(L0)", "field width must be at least 1"},
           Bad{"(E0.3)", "field width must be at least 1"},
           Bad{"(9Hab)", "the literal runs past the end of the layout"},
           Bad{"(0H)", "missing count before H"},
           Bad{"(RX)", "unrecognised descriptor"},
           Bad{"(F5.2E2)", "\",\" expected"},
       }) {
    // Only the detail is compared, and compile_layout alone raises it, with no value written.
    EXPECT_EQ(bad.detail, layout_error([&] { compile_layout(bad.text); })) << bad.text;
  }
}

TEST(EditControlsTest, DescribeNamesEachDescriptor) {
  // Each descriptor, its optional .m, .d and Ee parts included, is compiled and then named back by
  // describe in the form it was written.
  const Layout layout =
      compile_layout("(A8,I5,I5.3,B8,O6.2,Z4,F0.2,D10.2,E12.4,E12.4E3,ES10.3,EN10.3E2,G12.4,L1)");
  std::string names;
  for (const Item& item : layout.items()) names += describe(item) + " ";
  EXPECT_EQ("A8 I5 I5.3 B8 O6.2 Z4 F0.2 D10.2 E12.4 E12.4E3 ES10.3 EN10.3E2 G12.4 L1 ", names);
}

}  // namespace
}  // namespace record_io
