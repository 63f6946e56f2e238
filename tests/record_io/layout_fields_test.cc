#include "record_io/layout_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "record_io/fatal_error.h"

namespace record_io {
namespace {

// The descriptors `count` values meet, named as diagnostics name them.
std::string descriptors(std::string_view layout, std::size_t count) {
  std::string names;
  for (const Item& item : descriptors_for(compile_layout(layout), count)) {
    names += (names.empty() ? "" : " ") + describe(item);
  }
  return names;
}

TEST(LayoutFieldsTest, DescriptorsForValues) {
  EXPECT_EQ("I3 F5.1 F5.1 F5.1 F5.1", descriptors("(I3,2(F5.1))", 5));
  // Reversion goes to the last group of the outer list, with its count.
  EXPECT_EQ("A1 I2 I2 F4.1 I2 I2 F4.1 I2", descriptors("(A1,/,2(I2,'x'),F4.1)", 8));
  EXPECT_EQ("D10.2 D10.2 D10.2", descriptors("(3X,D10.2)", 3));
  EXPECT_EQ("", descriptors("(I3)", 0));
  EXPECT_THROW(descriptors("('x')", 1), FatalError);
}

TEST(LayoutFieldsTest, ValuesPerPass) {
  EXPECT_EQ(5u, values_per_pass(compile_layout("(A8,2(I3,F5.1))")));
  EXPECT_EQ(6u, values_per_pass(compile_layout("(3(2I1))")));
  EXPECT_EQ(0u, values_per_pass(compile_layout("('x',/)")));
}

}  // namespace
}  // namespace record_io
