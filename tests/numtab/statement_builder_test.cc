// The statement text the label checks read: joined lines, blanks dropped,
// letters upper-cased, constants reduced to one quote, and where each
// character stood. Whole blocks of plain bytes are copied sixteen at a
// time where the processor can; the byte loop must give the same result.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "numtab/check/statement.h"

namespace {

using numtab::check::SourcePosition;
using numtab::check::Statement;
using numtab::check::StatementBuilder;

struct Built {
  std::string text;
  std::vector<SourcePosition> positions;
  std::optional<SourcePosition> unclosed;
  bool operator==(const Built&) const = default;
};

// Each line's statement field from column 7, lines numbered from 1.
Built build(StatementBuilder& builder, const std::vector<std::string>& fields) {
  for (std::size_t line = 0; line < fields.size(); ++line) {
    const auto number = static_cast<std::int64_t>(line + 1);
    if (line == 0) {
      builder.start(number, fields[line], 7);
    } else {
      builder.add_continuation(number, fields[line], 7);
    }
  }
  const Statement& statement = builder.finish();
  Built built{std::string(statement.text), {}, statement.unclosed_constant};
  for (std::size_t index = 0; index < statement.text.size(); ++index) {
    built.positions.push_back(statement.position(index));
  }
  return built;
}

std::string text_of(bool plain_blocks, const std::vector<std::string>& fields) {
  StatementBuilder builder(plain_blocks);
  return build(builder, fields).text;
}

struct TextCase {
  std::string_view name;
  std::vector<std::string> fields;
  std::string_view text;
};

// Fields longer than sixteen columns, so that blocks are copied whole,
// with an H or h after a letter (part of a name), after a count (a
// Hollerith constant) and first on a continuation line whose count ends
// the line before.
TEST(StatementBuilder, TextByTheRules) {
  const std::vector<TextCase> cases = {
      {"blanks dropped, letters upper-cased",
       {"if (alpha .gt. hess) goto 8140"},
       "IF(ALPHA.GT.HESS)GOTO8140"},
      {"tabs dropped too", {"X\t=\tMATH(HIGH)\t+\tSHIFT(H)"}, "X=MATH(HIGH)+SHIFT(H)"},
      {"character constant as one quote",
       {"WRITE (6, 100) 'GO TO 10', THETA"},
       "WRITE(6,100)',THETA"},
      {"Hollerith after a count", {"CALL SUBRTN (2HGO, *20) ! go to 30"}, "CALLSUBRTN(',*20)"},
      {"Hollerith count before a blank",
       {"DATA WORDS / 16 HABCDEFGHIJKLMNOP, 1 /"},
       "DATAWORDS/',1/"},
      {"Hollerith count at the end of the line before",
       {"CALL PRINTIT (NUMBER, 12", "HABCDEFGHIJKLMNOPQRSTUVWXYZ)"},
       "CALLPRINTIT(NUMBER,'MNOPQRSTUVWXYZ)"},
      {"H after a letter is a letter", {"PHASE = THETA + ALPHA * HH"}, "PHASE=THETA+ALPHA*HH"},
      {"Latin-1 bytes kept as they are",
       {"X = 'a' // \xE9t\xE9 // Y1234567890"},
       "X='//\xE9T\xE9//Y1234567890"},
  };
  for (const TextCase& c : cases) {
    for (const bool plain_blocks : {false, true}) {
      EXPECT_EQ(text_of(plain_blocks, c.fields), c.text)
          << c.name << (plain_blocks ? " (blocks)" : " (bytes)");
    }
  }
}

// Where characters stood: line and column, across a continuation line and
// in a block copied whole.
TEST(StatementBuilder, PlacesOfKeptCharacters) {
  for (const bool plain_blocks : {false, true}) {
    StatementBuilder builder(plain_blocks);
    const Built built = build(builder, {"IF (ALPHA .GT. HESS) GOTO", "  8140"});
    ASSERT_EQ(built.text, "IF(ALPHA.GT.HESS)GOTO8140");
    EXPECT_EQ(built.positions[0], (SourcePosition{1, 7}));    // I
    EXPECT_EQ(built.positions[2], (SourcePosition{1, 10}));   // (
    EXPECT_EQ(built.positions[12], (SourcePosition{1, 22}));  // H of HESS
    EXPECT_EQ(built.positions[20], (SourcePosition{1, 31}));  // last O of GOTO
    EXPECT_EQ(built.positions[21], (SourcePosition{2, 9}));   // 8
  }
}

// A Hollerith count that ends the line before takes the text back into
// that line: the quote stands where the count began, and what follows on
// the next line keeps that line's places; a line in between that holds
// only the rest of the count keeps nothing.
TEST(StatementBuilder, PlacesAfterAHollerithCountOfAnEarlierLine) {
  for (const bool plain_blocks : {false, true}) {
    StatementBuilder builder(plain_blocks);
    const Built built =
        build(builder, {"CALL PRINTIT (NUMBER, 12", "HABCDEFGHIJKLMNOPQRSTUVWXYZ), K"});
    ASSERT_EQ(built.text, "CALLPRINTIT(NUMBER,'MNOPQRSTUVWXYZ),K");
    EXPECT_EQ(built.positions[18], (SourcePosition{1, 27}));  // ,
    EXPECT_EQ(built.positions[19], (SourcePosition{1, 29}));  // ' at the 1 of 12
    EXPECT_EQ(built.positions[20], (SourcePosition{2, 20}));  // M
    EXPECT_EQ(built.positions[36], (SourcePosition{2, 37}));  // K

    const Built split = build(builder, {"X = 1", "  + F(1", "2", "HABCDEFGHIJKL, 30)"});
    ASSERT_EQ(split.text, "X=1+F(',30)");
    EXPECT_EQ(split.positions[6], (SourcePosition{2, 13}));  // ' at the 1
    EXPECT_EQ(split.positions[7], (SourcePosition{4, 20}));  // , after the constant
    EXPECT_EQ(split.positions[8], (SourcePosition{4, 22}));  // 3
  }
}

// Random fields of the bytes that matter (blanks, tabs, quotes, the
// comment mark, H and h, digits, delimiters, letters, Latin-1), one to
// three lines of up to 72 columns: the blocks and the byte loop agree on
// the text, every place and the unclosed constant. One builder of each
// kind is reused, as the analysis reuses it.
TEST(StatementBuilder, BlocksAgreeWithTheByteLoop) {
  std::mt19937 random(20261214);
  const std::string alphabet = std::string("   \t''\"!HhHh0123456789(),/=*ABXYZaexz.+-") + '\xE9';
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<std::size_t> width(0, 72);
  std::uniform_int_distribution<std::size_t> lines(1, 3);
  StatementBuilder blocks(true);
  StatementBuilder bytes(false);
  for (int trial = 0; trial < 20000; ++trial) {
    std::vector<std::string> fields(lines(random));
    for (std::string& field : fields) {
      field.resize(width(random));
      for (char& c : field) c = alphabet[pick(random)];
    }
    const Built expected = build(bytes, fields);
    const Built got = build(blocks, fields);
    ASSERT_EQ(got, expected) << "trial " << trial << ": " << fields.front();
  }
}

}  // namespace
