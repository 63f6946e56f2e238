// Renumbering whole sources in memory: every kind of reference follows
// its label, the columns around each label stay where they were, and a
// unit that cannot be renumbered so refuses the file. Expected sources
// are written out by hand from the rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numtab/renumber/renumbering.h"

namespace {

using numtab::renumber::LabelChange;
using numtab::renumber::renumber_source;
using numtab::renumber::Renumbering;

// Lines joined with LF.
std::string lines(std::initializer_list<std::string> text) {
  // Every line ends with LF, including the last.
  std::string joined;
  for (const std::string& line : text) joined += line + "\n";
  return joined;
}

// With the defaults (start 10, step 10), definitions 300, 100, 150, 200 and 400 become 10 to 50.
// Three-digit references shrink to two digits plus a blank, so each comma and parenthesis after
// them stays in its column. The DO label counts as a reference.
TEST(RenumberSource, EveryKindOfReferenceFollowsItsLabel) {
  const std::string source = lines({
      "      SUBROUTINE S(A, N, *)",
      "      ASSIGN 300 TO K",
      "      GO TO 300",
      "  300 CONTINUE",
      "      DO 200 I = 1, N",
      "        IF (A(I)) 100, 200, 100",
      "  100   WRITE (6, 150, ERR=200) A(I)",
      "  150   FORMAT (F10.2)",
      "  200 CONTINUE",
      "      READ (5, FMT=150, END=400) X",
      "      READ (5, 150, ADVANCE='NO', EOR=400) X",
      "      READ 150, X",
      "      PRINT 150, X",
      "      PUNCH 150, X",
      "      GO TO (300, 400), N",
      "      GO TO K, (300, 400)",
      "      CALL T(*400, &400)",
      "  400 RETURN 1",
      "      END",
  });
  // Defined in the order 300, 100, 150, 200, 400.
  const std::string expected = lines({
      "      SUBROUTINE S(A, N, *)",
      "      ASSIGN 10  TO K",
      "      GO TO 10 ",
      "   10 CONTINUE",
      "      DO 40  I = 1, N",
      "        IF (A(I)) 20 , 40 , 20 ",
      "   20   WRITE (6, 30 , ERR=40 ) A(I)",
      "   30   FORMAT (F10.2)",
      "   40 CONTINUE",
      "      READ (5, FMT=30 , END=50 ) X",
      "      READ (5, 30 , ADVANCE='NO', EOR=50 ) X",
      "      READ 30 , X",
      "      PRINT 30 , X",
      "      PUNCH 30 , X",
      "      GO TO (10 , 50 ), N",
      "      GO TO K, (10 , 50 )",
      "      CALL T(*50 , &50 )",
      "   50 RETURN 1",
      "      END",
  });
  // {} is the default start and step.
  const Renumbering renumbering = renumber_source(source, {});
  ASSERT_FALSE(renumbering.refused);
  EXPECT_EQ(renumbering.text, expected);
  ASSERT_EQ(renumbering.units.size(), 1u);
  // Changes are listed as old -> new in the order the labels are defined.
  EXPECT_EQ(renumbering.units[0].changes,
            (std::vector<LabelChange>{{300, 10}, {100, 20}, {150, 30}, {200, 40}, {400, 50}}));
}

TEST(RenumberSource, LongerLabelsTakeBlanksAndNothingElseMoves) {
  // 59 blanks end the line at exactly column 72 before "SEQ00004". Label 7 in column 13 therefore
  // has blanks to column 72 to grow into.
  const std::string sequence(72 - 13, ' ');  // "      GO TO 7" then blanks to column 72
  const std::string source =
      "      SUBROUTINE G(X)\r\n"
      "      IF (X .GT. 0.0) GO TO 7     ! positive\r\n"
      "      GO TO (7  , 8   ), 1\n"
      "      GO TO 7" +
      sequence +
      "SEQ00004\n"
      "    7 X = 1.0\n"
      "8     X = 2.0   \n"
      "C     GO TO 7 in a comment stays\n"
      "      END";
  // With {995, 5}, 7->995 and 8->1000. Each longer reference takes only the blanks it needs. The
  // left-justified "8    " becomes "1000 ". CR LF ends, trailing blanks, the comment line and the
  // last line without a line end are all kept.
  const std::string expected =
      "      SUBROUTINE G(X)\r\n"
      "      IF (X .GT. 0.0) GO TO 995   ! positive\r\n"
      "      GO TO (995, 1000), 1\n"
      "      GO TO 995" +
      std::string(72 - 15, ' ') +
      "SEQ00004\n"
      "  995 X = 1.0\n"
      "1000  X = 2.0   \n"
      "C     GO TO 7 in a comment stays\n"
      "      END";
  const Renumbering renumbering = renumber_source(source, {995, 5});
  ASSERT_FALSE(renumbering.refused);
  EXPECT_EQ(renumbering.text, expected);
}

// Digits inside a character constant, Hollerith constants (2H20, 5H10 20), a trailing ! comment
// and a C comment line are not labels. Only the real references, 10 in PRINT and *20 in CALL,
// change.
TEST(RenumberSource, DigitsInConstantsAndCommentsAreNotLabels) {
  const std::string source = lines({
      "      PRINT 10, 'GO TO 20'",
      "      CALL S (2H20, *20)  ! GO TO 20",
      "   10 FORMAT (5H10 20)",
      "C     GO TO 20",
      "   20 CONTINUE",
      "      END",
  });
  const std::string expected = lines({
      "      PRINT 1 , 'GO TO 20'",
      "      CALL S (2H20, *2 )  ! GO TO 20",
      "    1 FORMAT (5H10 20)",
      "C     GO TO 20",
      "    2 CONTINUE",
      "      END",
  });
  EXPECT_EQ(renumber_source(source, {1, 1}).text, expected);
}

TEST(RenumberSource, EachUnitCountsFromStart) {
  const std::string source = lines({
      "      PROGRAM P",
      "      GO TO 5",
      "    5 STOP",
      "      END",
      "C     between the units",
      "      SUBROUTINE Q",
      "      GO TO 7",
      "    7 RETURN",
      "      END",
  });
  const std::string expected = lines({
      "      PROGRAM P",
      "      GO TO 1",
      "    1 STOP",
      "      END",
      "C     between the units",
      "      SUBROUTINE Q",
      "      GO TO 1",
      "    1 RETURN",
      "      END",
  });
  const Renumbering renumbering = renumber_source(source, {1, 1});
  ASSERT_FALSE(renumbering.refused);
  EXPECT_EQ(renumbering.text, expected);
  ASSERT_EQ(renumbering.units.size(), 2u);
  EXPECT_EQ(renumbering.units[1].first_line, 6);
  EXPECT_EQ(renumbering.units[1].last_line, 9);
}

// Where a unit is refused, and why: the refusals' places and messages.
struct RefusalCase {
  // line and column are relative to `source`, before the two-line good unit is put in front of it.
  const char* what;
  std::string source;
  numtab::renumber::RenumberOptions options;
  std::int64_t line;
  std::int32_t column;
  std::string message;
};

TEST(RenumberSource, AUnitThatCannotBeRenumberedRefusesTheFile) {
  // Worked cases. "(7,8" gives 7 no room to become 100. With start 99990 and step 10, label 2
  // would become 100000, reported at its definition in column 5. "GO TO 1" continued by "&0" names
  // label 10, reported at column 13.
  const RefusalCase cases[] = {
      {"no room after a growing reference",
       lines({"      GO TO (7,8  ), I", "    7 X = 1", "    8 X = 2", "      END"}),
       {100, 10},
       1,
       14,
       "no room to write label 7 as 100: the columns after it up to column 72 are not blank"},
      {"a label error",
       lines({"      GO TO 30", "   20 CONTINUE", "      END"}),
       {},
       1,
       13,
       "label 30 is referenced but not defined in this unit"},
      {"a label past 99999",
       lines({"      GO TO 2", "    1 X = 1", "    2 X = 2", "      END"}),
       {99990, 10},
       3,
       5,
       "label 2 would become 100000, which has more than five digits"},
      {"a reference split across lines",
       lines({"      GO TO 1", "     &0", "   10 CONTINUE", "      END"}),
       {20, 10},
       1,
       13,
       "label 10 is split (by a tab, or onto the next line), which is not renumbered"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A good unit before it changes nothing: the file is refused whole.
    const std::string source = lines({"    5 GO TO 5", "      END"}) + c.source;
    const Renumbering renumbering = renumber_source(source, c.options);
    EXPECT_TRUE(renumbering.refused);
    // A refused file yields no text at all.
    EXPECT_EQ(renumbering.text, "");
    ASSERT_EQ(renumbering.units.size(), 2u);
    EXPECT_TRUE(renumbering.units[0].refusals.empty());
    ASSERT_EQ(renumbering.units[1].refusals.size(), 1u);
    const auto& refusal = renumbering.units[1].refusals[0];
    EXPECT_EQ(refusal.at.line, c.line + 2);
    EXPECT_EQ(refusal.at.column, c.column);
    EXPECT_EQ(refusal.message, c.message);
  }
}

TEST(RenumberSource, EveryLabelErrorOfAUnitIsARefusal) {
  const std::string source = lines({
      "      GO TO 30",
      "   20 FORMAT (I5)",
      "   20 CONTINUE",
      "      GO TO 20",
      "      END",
  });
  const Renumbering renumbering = renumber_source(source, {});
  ASSERT_EQ(renumbering.units.size(), 1u);
  const auto& refusals = renumbering.units[0].refusals;
  // Three label errors give three refusals: the undefined 30, the second definition of 20, and the
  // GO TO to the FORMAT label 20.
  ASSERT_EQ(refusals.size(), 3u);
  EXPECT_EQ(refusals[0].message, "label 30 is referenced but not defined in this unit");
  EXPECT_EQ(refusals[1].message, "label 20 is defined a second time; first defined at line 2");
  EXPECT_EQ(refusals[2].message, "label 20 is a FORMAT statement, not the target of a GO TO");
  // A warning alone refuses nothing.
  EXPECT_FALSE(renumber_source(lines({"   20 CONTINUE", "      END"}), {}).refused);
}

TEST(RenumberSource, SourcesWithoutLabelsComeBackAsTheyWere) {
  // An empty source, blank lines, a comment with CR LF, and a statement after END with no line end
  // all come back byte for byte.
  for (const std::string& source :
       {std::string(), std::string("\n\n"), std::string("C only a comment\r\n"),
        lines({"      X = 1", "      END"}) + "      Y = 2"}) {
    const Renumbering renumbering = renumber_source(source, {});
    EXPECT_FALSE(renumbering.refused);
    EXPECT_EQ(renumbering.text, source);
  }
}

}  // namespace
