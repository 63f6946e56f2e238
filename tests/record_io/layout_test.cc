/*
 * Checks compile_layout from the outside. The helper `walk` runs a detail::LayoutWalk over the
 * compiled layout and spells one letter per item in the order the walker hands them out, so repeat
 * counts and groups show up already expanded. The later tests read the stored items directly
 * (widths, digits, literal text), then the reversion point, and finally the errors for malformed
 * or oversized layouts. Those errors must be layout failures that quote the text from where
 * parsing stopped.
 */
#include "record_io/layout.h"

#include <gtest/gtest.h>

#include <string>

#include "record_io/detail/layout_walk.h"
#include "record_io/fatal_error.h"

namespace record_io {
namespace {

// Item kinds in processing order, one letter each, for one pass.
std::string walk(std::string_view text) {
  const Layout layout = compile_layout(text);
  detail::LayoutWalk walker(layout);
  std::string kinds;
  // The letter is picked by the item's kind value used as an index, so this string has to follow
  // the enumerator order of ItemKind. Going by the cases below, a quoted literal prints as L and
  // both F and lowercase f print as F.
  static constexpr std::string_view kLetters = "AIFDLXT/";
  while (const Item* item = walker.next()) kinds += kLetters[static_cast<std::size_t>(item->kind)];
  return kinds;
}

TEST(LayoutTest, NotationVariants) {
  // 97('=') is a repeated literal, so it expands into 97 separate literal items, and 1x is a
  // single X after the slash.
  EXPECT_EQ("/X" + std::string(97, 'L'), walk("(/1x, 97('='))"));
  EXPECT_EQ("XAAAAAAAAA", walk("(1x,a8, 8a1)"));
  EXPECT_EQ("XAAAAAAAAA", walk("  ( 1 x , A 8 , 8 A 1 )  trailing text ignored"));
  EXPECT_EQ("///", walk("(/,/,/)"));
  // No commas are needed around slashes: "//'a'/" gives two slashes, the literal, and then one
  // more slash.
  EXPECT_EQ("//L/", walk("(//'a'/)"));
  EXPECT_EQ("XAXAXA", walk("(3(1X,A8))"));
  EXPECT_EQ("IIIIII", walk("(2(3I2))"));
  // T5 prints as T, and the group 3(F5.1,'b') unrolls into three F,L pairs.
  EXPECT_EQ("LTFLFLFL", walk("('a',T5,3(F5.1,'b'))"));
  // An empty pair of parentheses compiles to a layout with no items, so the walk returns at once.
  EXPECT_EQ("", walk("()"));
}

TEST(LayoutTest, ItemsKeepWidthsDigitsAndLiterals) {
  // A doubled quote inside a literal stands for one quote of the same kind: 'd''o' stores d'o and
  // "x""y" stores x"y.
  const Layout layout = compile_layout("(D20.12,f12.4,'d''o',\"x\"\"y\",T49)");
  const auto& items = layout.items();
  ASSERT_EQ(5u, items.size());
  EXPECT_EQ(20, items[0].width);
  EXPECT_EQ(12, items[0].digits);
  EXPECT_EQ(ItemKind::fixed_field, items[1].kind);
  EXPECT_EQ(4, items[1].digits);
  EXPECT_EQ("d'o", items[2].literal);
  EXPECT_EQ("x\"y", items[3].literal);
  EXPECT_EQ(49, items[4].width);
  EXPECT_EQ("D20.12", describe(items[0]));
}

TEST(LayoutTest, ReversionPointIsLastGroupOfOuterList) {
  EXPECT_EQ(0u, compile_layout("(2I3)").reversion_point());
  EXPECT_EQ(1u, compile_layout("('A',2(I3),'Z')").reversion_point());
  // The reversion point counts positions in the outer list only: '<' is 0 and the whole group is
  // 1. The inner ('[',I3,']') group is not counted separately.
  EXPECT_EQ(1u, compile_layout("('<',(I3,('[',I3,']')),'>')").reversion_point());
}

struct BadLayout {
  const char* text;
  const char* quoted;  // the text from the point of the error
};

TEST(LayoutTest, MalformedLayoutsQuoteTheTextFromTheError) {
  // `quoted` is the rest of the text from the error onward. An empty quote means the text ran out
  // before the layout was closed, as in "(I5" or "('abc)".
  const BadLayout cases[] = {
      {"I5)", "I5)"},          {"(Q5)", "Q5)"},       {"(A)", ")"},
      {"(F10)", ")"},          {"(I5", ""},           {"('abc)", ""},
      {"(I5,,I3)", ",I3)"},    {"(0I5)", "0I5)"},     {"(I5 A3)", "A3)"},
      {"(I5,)", ")"},          {"(,I5)", ",I5)"},     {"(T0)", ")"},
      {"(X)", ")"},            {"(2'ab')", "'ab')"},  {"(I99999)", "9)"},
      {"(A5.2)", ".2)"},       {"(E10)", ")"},        {"", ""},
  };
  for (const BadLayout& bad : cases) {
    try {
      compile_layout(bad.text);
      ADD_FAILURE() << "accepted " << bad.text;
    } catch (const FatalError& error) {
      EXPECT_EQ(Failure::layout, error.kind()) << bad.text;
      EXPECT_EQ(bad.quoted, error.field()) << bad.text;
    }
  }
}

TEST(LayoutTest, QuoteIsCutAtEightyCharacters) {
  const std::string text = "(Q" + std::string(200, '1') + ")";
  try {
    compile_layout(text);
    FAIL();
  } catch (const FatalError& error) {
    // The error here is at Q, right after the opening parenthesis, so the quote starts at offset 1
    // and is cut to 80 characters.
    EXPECT_EQ(text.substr(1, 80), error.field());
  }
}

TEST(LayoutTest, RunawayRepeatsAreRefused) {
  // A single repeat of 32767 is accepted, but three nested repeats of 32767, which would expand to
  // roughly 3.5e13 items, must be refused. Twenty nested empty parentheses are refused as well.
  EXPECT_NO_THROW(compile_layout("(32767('='))"));
  EXPECT_THROW(compile_layout("(32767(32767(32767(1X))))"), FatalError);
  EXPECT_THROW(compile_layout(std::string(20, '(') + std::string(20, ')')), FatalError);
}

}  // namespace
}  // namespace record_io
