// Rewriting one label in its line: the label field of a definition and
// the columns of a reference, with the blanks around them. Every expected
// text is worked out by hand from the column rules.
#include <gtest/gtest.h>

#include <string>

#include "numtab/renumber/label_edits.h"

namespace {

using numtab::renumber::definition_edit;
using numtab::renumber::LineEdit;
using numtab::renumber::reference_edit;
using numtab::renumber::ReferenceRoom;

TEST(DefinitionEdit, KeepsTheFieldsJustification) {
  struct Case {
    std::string field;
    unsigned label;
    std::string expected;
  };
  const Case cases[] = {
      {"   10", 100, "  100"},    // right-justified stays right-justified
      {"   10", 5, "    5"},      //
      {"  010", 20, "   20"},     // a leading zero is part of the old text
      {"10   ", 100, "100  "},    // left-justified stays left-justified
      {"10   ", 5, "5    "},      //
      {"1 0  ", 20, "20   "},     // a blank inside the old label
      {"  10 ", 20, "  20 "},     // neither: the first digit keeps its column
      {"  10 ", 1000, " 1000"},   // ... unless the label needs the room before it
      {" 1   ", 99999, "99999"},  //
      {"10", 100, "100"},         // a line that ends within the field grows
      {"10", 5, "5 "},            // and does not shrink
      {" 5", 100, " 100"},        // a field ended by a tab grows before it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(definition_edit(c.field, c.label), (LineEdit{0, c.field.size(), c.expected}))
        << '"' << c.field << "\" -> " << c.label;
  }
}

TEST(ReferenceEdit, AShorterLabelIsPaddedAfterIt) {
  EXPECT_EQ(reference_edit("      GO TO 100", 12, 72, 100, 5).edit, (LineEdit{12, 15, "5  "}));
  EXPECT_EQ(reference_edit("      GO TO (10,20), I", 13, 72, 10, 5).edit, (LineEdit{13, 15, "5 "}));
  // The old label's text is all its digits, leading zeros and blanks
  // between them included.
  EXPECT_EQ(reference_edit("      GO TO 010", 12, 72, 10, 20).edit, (LineEdit{12, 15, "20 "}));
  EXPECT_EQ(reference_edit("      GO TO 1 0 ! x", 12, 72, 10, 20).edit, (LineEdit{12, 15, "20 "}));
}

TEST(ReferenceEdit, ALongerLabelTakesTheBlanksAfterIt) {
  EXPECT_EQ(reference_edit("      GO TO 10  ! x", 12, 72, 10, 1000).edit,
            (LineEdit{12, 16, "1000"}));
  // A line that ends before column 72 has room up to it.
  EXPECT_EQ(reference_edit("      GO TO 10", 12, 72, 10, 100).edit, (LineEdit{12, 14, "100"}));
  const std::string to_71 = std::string(63, ' ') + "GOTO  10";  // 10 in columns 70-71
  EXPECT_EQ(reference_edit(to_71, 69, 72, 10, 100).edit, (LineEdit{69, 71, "100"}));
  // The room ends where the statement field does, not where the line does.
  const std::string tab_line = "\tGO TO 10";
  EXPECT_EQ(reference_edit(tab_line, 7, 67, 10, 100).edit, (LineEdit{7, 9, "100"}));
}

TEST(ReferenceEdit, NoRoomWithoutBlanksUpToColumn72) {
  struct Case {
    std::string record;
    std::size_t first;
    unsigned to;
  };
  const std::string to_72 = std::string(64, ' ') + "GOTO  10";  // 10 in columns 71-72
  const Case cases[] = {
      {"      GO TO 10 ! x", 12, 1000},               // one blank where two are needed
      {"      GO TO (10,20), I", 13, 100},            // a comma right after it
      {"      IF (X) 10,20,30", 13, 100},             //
      {"      CALL S(*10)", 14, 100},                 //
      {to_72 + "SEQ00010", 70, 100},                  // columns 73 on are not room
      {to_72 + "   BLANKS", 70, 100},                 // not even when blank
      {std::string(63, ' ') + "GOTO  10", 69, 1000},  // 10 in columns 70-71: one column short
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reference_edit(c.record, c.first, 72, 10, c.to).room, ReferenceRoom::no_room)
        << '"' << c.record << "\" -> " << c.to;
  }
  // A tab is not a blank.
  EXPECT_EQ(reference_edit("      GO TO 10\t", 12, 72, 10, 100).room, ReferenceRoom::no_room);
  // The same lines take a label no longer than the old one.
  EXPECT_EQ(reference_edit(to_72 + "SEQ00010", 70, 72, 10, 5).edit, (LineEdit{70, 72, "5 "}));
}

TEST(ReferenceEdit, DigitsThatAreNotTheWholeLabelAreNotRewritten) {
  // "GO TO 1" continued by "0" on the next line, or split by a tab.
  EXPECT_EQ(reference_edit("      GO TO 1", 12, 72, 10, 20).room, ReferenceRoom::not_the_label);
  EXPECT_EQ(reference_edit("      GO TO 1\t0", 12, 72, 10, 20).room, ReferenceRoom::not_the_label);
  EXPECT_EQ(reference_edit("      GO TO X", 12, 72, 10, 20).room, ReferenceRoom::not_the_label);
}

}  // namespace
