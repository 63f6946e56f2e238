// The flow checks on sources held in memory: each check with the faulty
// forms beside the allowed ones. Positions are counted by hand: labels in
// columns 1-5, statements from column 7; a finding about a reference
// stands at the reference's first digit.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "numtab/check/findings.h"
#include "numtab/check/source_analysis.h"
#include "record_io/record_reader.h"
#include "record_io/streams.h"

namespace {

using numtab::check::FindingCode;
using numtab::check::LabelValue;
using numtab::check::Severity;
using numtab::check::SourceAnalysis;

// Joins the lines with a newline after each, so element i of the vector becomes source line i + 1
// in every finding's position; the source is named "test" and read from memory.
SourceAnalysis analyse(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  record_io::RecordSource reader(std::make_unique<record_io::MemorySource>(std::move(text)),
                                 "test");
  return numtab::check::analyse_source(reader);
}

// A finding cut down to what the tests check, so that a whole list compares with == in one
// EXPECT_EQ; label is 0 in the expected lists for findings about no single label, such as
// bad_label_field or improper_nesting.
struct Found {
  FindingCode code;
  Severity severity;
  std::int64_t line;
  std::int32_t column;
  LabelValue label;
  bool operator==(const Found&) const = default;
};

// GoogleTest finds this PrintTo beside Found and uses it to print values when a comparison fails,
// with the code and severity given by name rather than as numbers.
void PrintTo(const Found& found, std::ostream* out) {
  *out << "{" << numtab::check::finding_code_name(found.code) << " "
       << numtab::check::severity_name(found.severity) << " at " << found.line << ":"
       << found.column << " label " << found.label << "}";
}

// Keeps the order of analysis.findings, so each expected list must give the findings in the order
// the analysis reports them, not just the same set.
std::vector<Found> findings_of(const SourceAnalysis& analysis) {
  std::vector<Found> found;
  for (const auto& f : analysis.findings) {
    found.push_back({f.code, f.severity, f.at.line, f.at.column, f.label});
  }
  return found;
}

// Only the text from finding_message, for tests that pin down the wording rather than the
// position.
std::vector<std::string> messages_of(const SourceAnalysis& analysis) {
  std::vector<std::string> messages;
  for (const auto& f : analysis.findings) messages.push_back(numtab::check::finding_message(f));
  return messages;
}

// One source with the full list of findings it must yield; an empty expected list means the source
// must come out with no finding at all.
struct Case {
  const char* what;
  std::vector<std::string> lines;
  std::vector<Found> expected;
};

// Each case is analysed on its own, and SCOPED_TRACE puts its what text on any failure, so a
// failing case can be told apart from the rest.
void expect_findings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(findings_of(analyse(c.lines)), c.expected);
  }
}

constexpr Severity kError = Severity::error;
constexpr Severity kWarning = Severity::warning;

// Statement column 7 for fixed lines but column 2 after a leading tab; only a FORMAT keyword that
// starts a statement counts, so the two assignments to a FORMAT variable or array yield nothing.
TEST(CheckFlow, FormatWithoutLabel) {
  expect_findings({
      {"unlabelled",
       {"      FORMAT (I5)", "      END"},
       {{FindingCode::unlabelled_format, kError, 1, 7, 0}}},
      {"lower case, after blanks",
       {"      x = 1", "      format  (i5)"},
       {{FindingCode::unlabelled_format, kError, 2, 7, 0}}},
      {"tab format", {"\tFORMAT (I5)"}, {{FindingCode::unlabelled_format, kError, 1, 2, 0}}},
      {"labelled", {"      WRITE (6, 100)", "  100 FORMAT (I5)"}, {}},
      // The bad label field is the fault, said once.
      {"label field in error",
       {"  1A  FORMAT (I5)"},
       {{FindingCode::bad_label_field, kError, 1, 4, 0}}},
      {"an assignment to FORMAT", {"      FORMAT = 1"}, {}},
      {"an array named FORMAT", {"      FORMAT(1) = 2"}, {}},
  });
}

// DO 10 on line 1, label 10 on line 2 with the statement of the case,
// label 20 on line 3, referenced after the loop.
TEST(CheckFlow, StatementsThatMayNotEndALoop) {
  // The statement to put under label 10 as the end of the loop, with the findings that placing
  // must yield.
  struct Terminal {
    const char* statement;
    std::vector<Found> expected;
  };
  const Found bad{FindingCode::bad_do_terminal, kError, 2, 4, 10};
  const std::vector<Terminal> terminals = {
      {"GO TO 20", {bad}},
      {"GOTO 20", {bad}},
      {"GO TO K, (20)", {bad}},
      {"GO TO K", {bad}},
      {"IF (X) 20, 20, 20", {bad}},
      {"RETURN", {bad}},
      {"RETURN 1", {bad}},
      {"STOP", {bad}},
      {"STOP 'DONE'", {bad}},
      {"DO J = 1, 2", {bad}},
      {"IF (X) THEN", {bad}},
      {"ELSE IF (X) THEN", {bad}},
      {"ELSE", {bad}},
      {"END IF", {bad}},
      {"INTEGER K", {bad}},
      {"IF (X) END", {bad}},
      // A computed GO TO may end a loop: a warning only.
      {"GO TO (20, 20) K", {{FindingCode::computed_go_to_ends_do, kWarning, 2, 4, 10}}},
      // Allowed.
      {"CONTINUE", {}},
      {"X = 1", {}},
      {"GOTO = 1", {}},
      {"RETURNS = 1", {}},
      {"CALL S(*20)", {}},
      {"WRITE (6, *) X", {}},
      {"IF (X) GO TO 20", {}},
      {"IF (X) RETURN", {}},
      {"IF (X) STOP", {}},
      {"END DO", {}},
  };
  for (const Terminal& t : terminals) {
    SCOPED_TRACE(t.statement);
    // Five lines: the DO, the terminal under test, the target 20, a GO TO 20 that references it,
    // and END to close the unit.
    EXPECT_EQ(findings_of(analyse({"      DO 10 I = 1, 2", std::string("   10 ") + t.statement,
                                   "   20 CONTINUE", "      GO TO 20", "      END"})),
              t.expected);
  }
  // END ends the unit too; the loop of another unit is not its business.
  expect_findings({
      {"END",
       {"      DO 10 I = 1, 2", "   10 END"},
       {{FindingCode::bad_do_terminal, kError, 2, 4, 10}}},
      {"a labelled DO",
       {"      DO 10 I = 1, 2", "   10 DO 20 J = 1, 2", "   20 CONTINUE"},
       {{FindingCode::bad_do_terminal, kError, 2, 4, 10}}},
      {"each loop of a shared terminal",
       {"      DO 10 I = 1, 2", "      DO 10 J = 1, 2", "   10 RETURN"},
       {{FindingCode::bad_do_terminal, kError, 3, 4, 10},
        {FindingCode::bad_do_terminal, kError, 3, 4, 10}}},
  });
}

// A terminal defined before the DO, or on the DO itself, is reported at the reference in the DO,
// column 10 of "      DO 10". After END the labels start afresh: in "in another unit" the DO's 10
// stays undefined in the first unit while the 10 of the second unit is never referenced.
TEST(CheckFlow, TerminalLabelDefinedBeforeTheLoopOrElsewhere) {
  expect_findings({
      {"defined before",
       {"   10 CONTINUE", "      DO 10 I = 1, 2", "      END"},
       {{FindingCode::do_terminal_before, kError, 2, 10, 10}}},
      {"on the DO itself",
       {"   10 DO 10 I = 1, 2", "      END"},
       {{FindingCode::do_terminal_before, kError, 1, 10, 10}}},
      {"in another unit",
       {"      DO 10 I = 1, 2", "      END", "   10 CONTINUE", "      END"},
       {{FindingCode::undefined_label, kError, 1, 10, 10},
        {FindingCode::unreferenced_label, kWarning, 3, 4, 10}}},
      {"after the DO", {"      DO 10 I = 1, 2", "   10 CONTINUE", "      END"}, {}},
      {"DO WHILE after the DO", {"      DO 10 WHILE (X)", "   10 CONTINUE"}, {}},
      // Not a DO: no loop, no terminal.
      {"an assignment",
       {"   10 CONTINUE", "      DO 10 I = 1.5"},
       {{FindingCode::unreferenced_label, kWarning, 1, 4, 10}}},
  });
}

// Each improper_nesting finding stands at the construct that fails to close in time: for a
// labelled DO at its label reference (column 10), for an IF block at column 7 of its IF THEN line,
// with label 0 in both. Shared terminals, block DOs and named constructs that close in order yield
// nothing.
TEST(CheckFlow, Nesting) {
  expect_findings({
      {"nested",
       {"      DO 10 I = 1, 2", "      DO 20 J = 1, 2", "   20 CONTINUE", "   10 CONTINUE"},
       {}},
      {"a shared terminal", {"      DO 10 I = 1, 2", "      DO 10 J = 1, 2", "   10 CONTINUE"}, {}},
      {"blocks inside a loop",
       {"      DO 10 I = 1, 2", "      IF (X) THEN", "      DO J = 1, 2", "      END DO",
        "      ELSE", "      END IF", "   10 CONTINUE"},
       {}},
      {"a labelled END DO", {"      DO 10 I = 1, 2", "   10 END DO"}, {}},
      {"named constructs",
       {"      OUTER: DO I = 1, 2", "      INNER: IF (X) THEN", "      END IF INNER",
        "      END DO OUTER"},
       {}},
      // The inner loop is the finding, at its terminal label.
      {"inner loop ends after the outer",
       {"      DO 10 I = 1, 2", "      DO 20 J = 1, 2", "   10 CONTINUE", "   20 CONTINUE"},
       {{FindingCode::improper_nesting, kError, 2, 10, 0}}},
      {"loop ends after its IF block",
       {"      IF (X) THEN", "      DO 10 I = 1, 2", "      END IF", "   10 CONTINUE"},
       {{FindingCode::improper_nesting, kError, 2, 10, 0}}},
      {"loop ends after its ELSE block",
       {"      IF (X) THEN", "      ELSE", "      DO 10 I = 1, 2", "      END IF",
        "   10 CONTINUE"},
       {{FindingCode::improper_nesting, kError, 3, 10, 0}}},
      {"IF block ends after its loop",
       {"      DO 10 I = 1, 2", "      IF (X) THEN", "   10 CONTINUE", "      END IF"},
       {{FindingCode::improper_nesting, kError, 2, 7, 0}}},
      {"labelled loop ends after its END DO",
       {"      DO I = 1, 2", "      DO 10 J = 1, 2", "      END DO", "   10 CONTINUE"},
       {{FindingCode::improper_nesting, kError, 2, 10, 0}}},
  });
}

TEST(CheckFlow, NestingMessages) {
  EXPECT_EQ(messages_of(analyse({"      DO 10 I = 1, 2", "      DO 20 J = 1, 2", "   10 CONTINUE",
                                 "   20 CONTINUE"})),
            std::vector<std::string>{"this DO loop (label 20) does not end before line 3, where "
                                     "the DO loop of line 1 (label 10) that holds it ends"});
  EXPECT_EQ(messages_of(analyse(
                {"      DO 10 I = 1, 2", "      IF (X) THEN", "   10 CONTINUE", "      END IF"})),
            std::vector<std::string>{"this IF block does not end before line 3, where the DO "
                                     "loop of line 1 (label 10) that holds it ends"});
}

// Each branch finding stands at the first digit of the offending reference: column 13 in "      GO
// TO 20", column 23 after ERR= in the READ, and column 18 for the 20 in "IF (X) 30, 20, 30", where
// only that one of the three labels leads into the loop. A branch to the DO, IF THEN or END IF
// statement itself, or out of a construct, is allowed.
TEST(CheckFlow, BranchesIntoLoopsAndIfBlocks) {
  expect_findings({
      // Allowed.
      {"to its own terminal",
       {"      DO 10 I = 1, 2", "      IF (X) GO TO 10", "   10 CONTINUE"},
       {}},
      {"within the loop",
       {"      DO 10 I = 1, 2", "   20 X = 1", "      GO TO 20", "   10 CONTINUE"},
       {}},
      {"out of the loop",
       {"      DO 10 I = 1, 2", "      GO TO 20", "   10 CONTINUE", "   20 CONTINUE"},
       {}},
      {"to the DO statement", {"   20 DO 10 I = 1, 2", "   10 CONTINUE", "      GO TO 20"}, {}},
      {"to END IF", {"      IF (X) THEN", "      GO TO 30", "   30 END IF", "      GO TO 30"}, {}},
      {"to the IF THEN statement", {"   40 IF (X) THEN", "      GO TO 40", "      END IF"}, {}},
      {"within an ELSE block",
       {"      IF (X) THEN", "      ELSE", "   20 X = 1", "      GO TO 20", "      END IF"},
       {}},
      // Into a loop.
      {"forward into a loop",
       {"      GO TO 20", "      DO 10 I = 1, 2", "   20 X = 1", "   10 CONTINUE"},
       {{FindingCode::branch_into_loop, kError, 1, 13, 20}}},
      {"back into a loop",
       {"      DO 10 I = 1, 2", "   20 X = 1", "   10 CONTINUE", "      GO TO 20"},
       {{FindingCode::branch_into_loop, kError, 4, 13, 20}}},
      {"to a terminal from outside",
       {"      GO TO 10", "      DO 10 I = 1, 2", "   10 CONTINUE"},
       {{FindingCode::branch_into_loop, kError, 1, 13, 10}}},
      {"to a shared terminal from the outer loop",
       {"      DO 10 I = 1, 2", "      GO TO 10", "      DO 10 J = 1, 2", "   10 CONTINUE"},
       {{FindingCode::branch_into_loop, kError, 2, 13, 10}}},
      {"from another loop",
       {"      DO 10 I = 1, 2", "   20 X = 1", "   10 CONTINUE", "      DO 30 I = 1, 2",
        "      GO TO 20", "   30 CONTINUE"},
       {{FindingCode::branch_into_loop, kError, 5, 13, 20}}},
      {"into a block DO",
       {"      GO TO 20", "      DO I = 1, 2", "   20 X = 1", "      END DO"},
       {{FindingCode::branch_into_loop, kError, 1, 13, 20}}},
      {"ERR= into a loop",
       {"      READ (5, *, ERR=20) X", "      DO 10 I = 1, 2", "   20 X = 1", "   10 CONTINUE"},
       {{FindingCode::branch_into_loop, kError, 1, 23, 20}}},
      {"arithmetic IF, one of three into a loop",
       {"      IF (X) 30, 20, 30", "      DO 10 I = 1, 2", "   20 X = 1", "   10 CONTINUE",
        "   30 CONTINUE"},
       {{FindingCode::branch_into_loop, kError, 1, 18, 20}}},
      // Into an IF block.
      {"into the IF block",
       {"      GO TO 20", "      IF (X) THEN", "   20 X = 1", "      END IF"},
       {{FindingCode::branch_into_if_block, kError, 1, 13, 20}}},
      {"from the IF block into its ELSE block",
       {"      IF (X) THEN", "      GO TO 20", "      ELSE", "   20 X = 1", "      END IF"},
       {{FindingCode::branch_into_if_block, kError, 2, 13, 20}}},
      {"back into an ELSE IF block",
       {"      IF (X) THEN", "      ELSE IF (Y) THEN", "   20 X = 1", "      END IF",
        "      GO TO 20"},
       {{FindingCode::branch_into_if_block, kError, 5, 13, 20}}},
  });
  EXPECT_EQ(messages_of(analyse({"      IF (X) THEN", "      GO TO 20", "      ELSE", "   20 X = 1",
                                 "      END IF"})),
            std::vector<std::string>{
                "branch to label 20 enters the ELSE block of line 3 from outside it"});
  EXPECT_EQ(messages_of(analyse(
                {"      GO TO 20", "      DO 10 I = 1, 2", "   20 X = 1", "   10 CONTINUE"})),
            std::vector<std::string>{
                "branch to label 20 enters the DO loop of line 2 (label 10) from outside it"});
}

// Declarations such as type, DIMENSION, COMMON, DATA, PARAMETER, EXTERNAL and SAVE cannot take a
// branch. DATAX = 1 and INTEGERK(2) = 1 read as assignments, and IF (X) INTEGER = 1 as a logical
// IF holding one, so they may.
TEST(CheckFlow, BranchesToStatementsThatAreNoTargets) {
  struct Target {
    const char* statement;
    bool allowed;
  };
  const std::vector<Target> targets = {
      {"INTEGER K", false},         {"DOUBLE PRECISION D", false},
      {"CHARACTER*8 S", false},     {"DIMENSION A(2)", false},
      {"COMMON /B/ X", false},      {"DATA X /1.0/", false},
      {"PARAMETER (N = 1)", false}, {"INTEGER :: N = 1", false},
      {"EXTERNAL F", false},        {"SAVE", false},
      {"CONTINUE", true},           {"X = 1", true},
      {"DATAX = 1", true},          {"INTEGERK(2) = 1", true},
      {"IF (X) INTEGER = 1", true},
  };
  for (const Target& t : targets) {
    SCOPED_TRACE(t.statement);
    std::vector<Found> expected;
    if (!t.allowed) expected.push_back({FindingCode::not_a_branch_target, kError, 2, 13, 10});
    EXPECT_EQ(findings_of(analyse({std::string("   10 ") + t.statement, "      GO TO 10"})),
              expected);
  }
  // ELSE and ELSE IF may not be targets but END may; in a computed GO TO only the offending label
  // is reported, at column 18 where its 10 starts.
  expect_findings({
      {"ELSE",
       {"      IF (X) THEN", "   10 ELSE", "      END IF", "      GO TO 10"},
       {{FindingCode::not_a_branch_target, kError, 4, 13, 10}}},
      {"ELSE IF",
       {"      IF (X) THEN", "   10 ELSE IF (Y) THEN", "      END IF", "      GO TO 10"},
       {{FindingCode::not_a_branch_target, kError, 4, 13, 10}}},
      {"END", {"      GO TO 10", "   10 END"}, {}},
      {"computed GO TO",
       {"   10 INTEGER K", "      GO TO (20, 10) K", "   20 CONTINUE"},
       {{FindingCode::not_a_branch_target, kError, 2, 18, 10}}},
  });
  EXPECT_EQ(messages_of(analyse({"   10 INTEGER K", "      GO TO 10"})),
            std::vector<std::string>{
                "label 10 is on a declaration (line 1), which cannot be the target of a branch"});
}

TEST(CheckFlow, ReferencesOfMoreThanFiveDigits) {
  expect_findings({
      {"six digits", {"      GO TO 123456"}, {{FindingCode::label_too_long, kError, 1, 13, 0}}},
      {"in a DO",
       {"      DO 1000000 I = 1, 2", "      END"},
       {{FindingCode::label_too_long, kError, 1, 10, 0}}},
      // Leading zeros do not count.
      {"five digits after zeros", {"      GO TO 0012345", "12345 CONTINUE"}, {}},
  });
  EXPECT_EQ(messages_of(analyse({"      GO TO 123456"})),
            std::vector<std::string>{"label 123456 is not a valid label (more than five digits)"});
  // With the leading zeros dropped, 00123456 is shown as 123456, the same text as above.
  EXPECT_EQ(messages_of(analyse({"      GO TO 00123456"})),
            std::vector<std::string>{"label 123456 is not a valid label (more than five digits)"});
  // A run of digits over continuation lines is shown cut short.
  EXPECT_EQ(messages_of(analyse({"      GO TO 1234567890", "     112345678901234567890"})),
            std::vector<std::string>{
                "label 12345678901234567890... is not a valid label (more than five digits)"});
}

// The message names what ended the loop: RETURN alone, or for a logical IF both the IF and the
// statement it holds. A terminal defined first gets a message of its own, giving the line of the
// definition.
TEST(CheckFlow, DoTerminalMessages) {
  EXPECT_EQ(messages_of(analyse({"      DO 10 I = 1, 2", "   10 RETURN"})),
            std::vector<std::string>{
                "label 10 ends the DO loop of line 1 on a RETURN statement, which may not end a "
                "DO loop"});
  EXPECT_EQ(messages_of(analyse({"      DO 10 I = 1, 2", "   10 IF (X) END IF"})),
            std::vector<std::string>{
                "label 10 ends the DO loop of line 1 on a logical IF holding an END IF "
                "statement, which may not end a DO loop"});
  EXPECT_EQ(messages_of(analyse({"   10 CONTINUE", "      DO 10 I = 1, 2"})),
            std::vector<std::string>{
                "label 10 ends this DO loop but is defined at line 1, not after it"});
}

}  // namespace
