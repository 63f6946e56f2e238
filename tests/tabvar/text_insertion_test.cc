// Texts put into a written document: each lands at its offset of the
// document as it was, several at one offset keep their order, and
// offsets out of order are refused before anything moves.
#include "tabvar/export/text_insertion.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tabvar {
namespace {

TEST(TextInsertion, EachTextLandsAtItsOffsetOfTheOriginal) {
  struct Case {
    std::string document;
    std::vector<TextInsertion> insertions;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"rows", {}, "rows"},
      {"", {{0, "<t>"}}, "<t>"},
      {"AB", {{0, "["}, {2, "]"}}, "[AB]"},
      {"ab|cd|ef", {{0, "<1>"}, {3, "<2>"}, {6, "<3>"}}, "<1>ab|<2>cd|<3>ef"},
      {"xy", {{1, "1"}, {1, "22"}, {1, ""}}, "x122y"},
      {"tail", {{4, "!"}}, "tail!"},
  };
  for (const Case& c : cases) {
    std::string document = c.document;
    document.reserve(64);  // room in place, as the exports reserve it
    insert_texts(document, c.insertions);
    EXPECT_EQ(document, c.expected) << c.document;
  }
}

TEST(TextInsertion, OffsetsOutOfOrderOrPastTheEndAreRefused) {
  std::string document = "abc";
  EXPECT_THROW(insert_texts(document, {{2, "x"}, {1, "y"}}), std::logic_error);
  EXPECT_THROW(insert_texts(document, {{4, "x"}}), std::logic_error);
  EXPECT_EQ(document, "abc");
}

}  // namespace
}  // namespace tabvar
