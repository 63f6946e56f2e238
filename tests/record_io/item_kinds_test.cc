// Items of the four kinds (integer, real, logical, character) written and
// read by the descriptors that take them, and refused by the others.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "record_io/record_reader.h"
#include "record_io/record_writer.h"
#include "tests/record_io/layout_error.h"

namespace record_io {
namespace {

// Only a bool becomes a logical: a pointer or a number must not slip in.
static_assert(!std::is_convertible_v<const int*, Value>);
static_assert(!std::is_convertible_v<void*, Value>);
static_assert(std::is_convertible_v<bool, Value>);

std::string in_memory(std::size_t length, std::string_view layout,
                      std::initializer_list<Value> values) {
  std::string buffer(length, '?');
  write_in_memory(buffer, compile_layout(layout), values);
  return buffer;
}

TEST(ItemKindsTest, KindOfEachValue) {
  EXPECT_EQ(ItemType::logical, Value(true).kind());
  EXPECT_EQ(ItemType::integer, Value(7).kind());
  EXPECT_EQ(ItemType::real, Value(7.0).kind());
  EXPECT_EQ(ItemType::text, Value("T").kind());
  EXPECT_TRUE(Value(true).logical());
  EXPECT_FALSE(Value(false).logical());
}

// L5 writes true as four blanks and then T, so the letter sits in the last column of the field.
TEST(ItemKindsTest, LogicalWrittenRightJustified) {
  EXPECT_EQ("    T", in_memory(5, "(L5)", {true}));
  EXPECT_EQ("F", in_memory(1, "(L1)", {false}));
  // 2L2 repeats L2 twice, giving " T" and " F". The last four of the eight characters come out
  // blank, not '?', so the write fills the whole buffer.
  EXPECT_EQ(" T F    ", in_memory(8, "(2L2)", {true, false}));
  // The literal 'X=', L3 giving "  T", the literal ',', and I3 giving " 12" together fill all nine
  // characters.
  EXPECT_EQ("X=  T, 12", in_memory(9, "('X=',L3,',',I3)", {true, 12}));
}

TEST(ItemKindsTest, LogicalRead) {
  struct Case {
    const char* field;
    bool value;
  };
  // Blanks, an optional point, T or F in either case; the rest is not read.
  for (const Case& c :
       {Case{"T", true}, Case{"    f", false}, Case{"  .true.", true}, Case{".F", false},
        Case{"tx?1", true}, Case{"F00", false}, Case{" .t", true}}) {
    // The variable starts at the opposite of the expected value, so a read that stores nothing
    // fails the check.
    bool value = !c.value;
    read_in_memory(c.field, compile_layout("(L8)"), {value});
    EXPECT_EQ(c.value, value) << c.field;
  }
  // None of these is a valid logical: "" and "     " hold no letter, " ." has a point but no
  // letter, "..T" has two points and "+T" has a sign. Each must raise a conversion failure.
  for (const char* bad : {"", "     ", "X", " .", "..T", "1", "+T"}) {
    bool value = false;
    try {
      read_in_memory(bad, compile_layout("(L5)"), {value});
      ADD_FAILURE() << "read \"" << bad << "\"";
    } catch (const FatalError& error) {
      EXPECT_EQ(Failure::conversion, error.kind()) << bad;
      EXPECT_EQ("L5 cannot read the field", error.detail());
    }
  }
}

TEST(ItemKindsTest, DescriptorRefusesAnItemOfAnotherKind) {
  // A wrong kind is reported as a layout failure, which layout_error checks for, and the detail
  // names the descriptor as written and then the value's kind.
  EXPECT_EQ("F8.2 cannot write a logical value",
            layout_error([] { in_memory(8, "(F8.2)", {true}); }));
  EXPECT_EQ("A1 cannot write a logical value", layout_error([] { in_memory(8, "(A1)", {false}); }));
  EXPECT_EQ("I3 cannot write a logical value", layout_error([] { in_memory(8, "(I3)", {true}); }));
  EXPECT_EQ("L2 cannot write a real value", layout_error([] { in_memory(8, "(L2)", {1.5}); }));
  EXPECT_EQ("L2 cannot write an integer value", layout_error([] { in_memory(8, "(L2)", {1}); }));
  EXPECT_EQ("L2 cannot write a character value", layout_error([] { in_memory(8, "(L2)", {"T"}); }));

  bool flag = false;
  double x = 0;
  // A char array is the target for a character read, as the final case shows.
  std::array<char, 2> text{};
  EXPECT_EQ("F4.1 cannot read into a logical variable",
            layout_error([&] { read_in_memory("T", compile_layout("(F4.1)"), {flag}); }));
  EXPECT_EQ("A2 cannot read into a logical variable",
            layout_error([&] { read_in_memory("T", compile_layout("(A2)"), {flag}); }));
  EXPECT_EQ("L1 cannot read into a real variable",
            layout_error([&] { read_in_memory("T", compile_layout("(L1)"), {x}); }));
  EXPECT_EQ("L1 cannot read into a character variable",
            layout_error([&] { read_in_memory("T", compile_layout("(L1)"), {text}); }));
}

TEST(ItemKindsTest, WhatEachDescriptorAccepts) {
  // Every item here takes a value and none is a literal or positioning item, so item i is
  // descriptor i. D9.2 accepts the same kind as F3.1.
  const Layout layout = compile_layout("(A1,I2,F3.1,D9.2,L1)");
  const ItemType expected[] = {ItemType::text, ItemType::integer, ItemType::real, ItemType::real,
                               ItemType::logical};
  for (std::size_t i = 0; i < 5; ++i) {
    for (ItemType type : {ItemType::integer, ItemType::real, ItemType::logical, ItemType::text}) {
      // Each descriptor must accept exactly one of the four kinds, the one listed in `expected`,
      // and refuse the other three.
      EXPECT_EQ(type == expected[i], accepts(layout.items()[i], type)) << i;
    }
  }
}

}  // namespace
}  // namespace record_io
