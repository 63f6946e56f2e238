// The label analysis of fixed-form sources held in memory: every form of
// reference, every finding, the units, and input that must not break it.
// Positions are counted by hand: statements start in column 7, labels
// stand in columns 1-5.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "numtab/check/source_analysis.h"
#include "record_io/record_reader.h"
#include "record_io/streams.h"

namespace {

using numtab::check::FindingCode;
using numtab::check::LabelValue;
using numtab::check::ReferenceKind;
using numtab::check::Severity;
using numtab::check::SourceAnalysis;

// Wraps the text in an in-memory source that is read record by record, with "test" as the name
// given to the reader. It returns what analyse_source finds in that source.
SourceAnalysis analyse(std::string text) {
  record_io::RecordSource reader(std::make_unique<record_io::MemorySource>(std::move(text)),
                                 "test");
  return numtab::check::analyse_source(reader);
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A plain copy of one reference with a defaulted ==, so whole vectors can be compared in one
// EXPECT_EQ. The aggregate order (label, line, column, kind) is the order the case tables write
// their braces in.
struct Ref {
  LabelValue label;
  std::int64_t line;
  std::int32_t column;
  ReferenceKind kind;
  bool operator==(const Ref&) const = default;
};

// GoogleTest finds this through argument-dependent lookup when a comparison fails. The kind is
// printed as its integer value, so a mismatch shows label, line:column and the kind's number
// instead of raw bytes.
void PrintTo(const Ref& ref, std::ostream* out) {
  *out << "{" << ref.label << " at " << ref.line << ":" << ref.column << " kind "
       << static_cast<int>(ref.kind) << "}";
}

// The same flat copy for a definition. is_format tells whether the labelled statement was taken as
// a FORMAT statement, which the definitions test checks apart from the label value.
struct Def {
  LabelValue label;
  std::int64_t line;
  std::int32_t column;
  bool is_format;
  bool operator==(const Def&) const = default;
};

void PrintTo(const Def& def, std::ostream* out) {
  *out << "{" << def.label << " at " << def.line << ":" << def.column
       << (def.is_format ? " format}" : "}");
}

// One finding as the tests compare it. Findings that name no label, such as a zero or malformed
// label field or an unclosed constant, are expected with label 0.
struct Found {
  FindingCode code;
  Severity severity;
  std::int64_t line;
  std::int32_t column;
  LabelValue label;
  bool operator==(const Found&) const = default;
};

void PrintTo(const Found& found, std::ostream* out) {
  *out << "{code " << static_cast<int>(found.code) << " severity "
       << static_cast<int>(found.severity) << " at " << found.line << ":" << found.column
       << " label " << found.label << "}";
}

// Copies one unit's references in the order the unit stores them, keeping only the four compared
// fields.
std::vector<Ref> references_of(const numtab::check::UnitLabels& unit) {
  std::vector<Ref> refs;
  for (const auto& r : unit.references) refs.push_back({r.label, r.at.line, r.at.column, r.kind});
  return refs;
}

// The references of all units, in source order.
std::vector<Ref> all_references(const SourceAnalysis& analysis) {
  // Units are walked in the order analysis.units holds them, and each unit's references are
  // appended after the previous unit's. The flat list therefore mixes units without marking where
  // one ends.
  std::vector<Ref> refs;
  for (const auto& unit : analysis.units) {
    const std::vector<Ref> more = references_of(unit);
    refs.insert(refs.end(), more.begin(), more.end());
  }
  return refs;
}

// Copies a unit's definitions in stored order; is_format is kept so FORMAT statements can be told
// from executable ones.
std::vector<Def> definitions_of(const numtab::check::UnitLabels& unit) {
  std::vector<Def> defs;
  for (const auto& d : unit.definitions)
    defs.push_back({d.label, d.at.line, d.at.column, d.is_format});
  return defs;
}

// Flattens the findings of the whole analysis, not of one unit, in the order the analysis reports
// them. Comparing the result with an expected vector therefore also checks that order.
std::vector<Found> findings_of(const SourceAnalysis& analysis) {
  std::vector<Found> found;
  for (const auto& f : analysis.findings)
    found.push_back({f.code, f.severity, f.at.line, f.at.column, f.label});
  return found;
}

// Short names for the reference kinds keep each case of the tables below on one or two lines.
constexpr ReferenceKind kGoTo = ReferenceKind::go_to;
constexpr ReferenceKind kComputed = ReferenceKind::computed_go_to;
constexpr ReferenceKind kAssigned = ReferenceKind::assigned_go_to;
constexpr ReferenceKind kArithIf = ReferenceKind::arithmetic_if;
constexpr ReferenceKind kDo = ReferenceKind::do_loop;
constexpr ReferenceKind kAssign = ReferenceKind::assign;
constexpr ReferenceKind kErr = ReferenceKind::err;
constexpr ReferenceKind kEnd = ReferenceKind::end;
constexpr ReferenceKind kEor = ReferenceKind::eor;
constexpr ReferenceKind kFormat = ReferenceKind::format;
constexpr ReferenceKind kAltReturn = ReferenceKind::alternate_return;

// ---------------------------------------------------------------------------
// References

struct RefCase {
  // The case name given to SCOPED_TRACE, so a failing expectation reports which form broke.
  const char* what;
  std::string source;
  std::vector<Ref> expected;
};

// EXPECT_EQ rather than ASSERT_EQ keeps the loop going after a mismatch, so one run reports every
// failing case. The source text is streamed too, because the case name alone does not show blanks
// or columns.
void expect_references(const std::vector<RefCase>& cases) {
  for (const RefCase& c : cases) {
    SCOPED_TRACE(c.what);
    const SourceAnalysis analysis = analyse(c.source);
    EXPECT_EQ(all_references(analysis), c.expected) << c.source;
  }
}

// Column counting for these cases: six blanks put a statement's first character in column 7, so in
// "      GO TO 10" GO TO fills columns 7-11, a blank fills 12 and the label's first digit is in
// 13. A reference is placed at its first digit, not at a star or parenthesis before it. For
// example, "CALL S(A, *10" puts the * in column 17 and the 1 in column 18.
TEST(CheckReferences, EveryStatementForm) {
  // Blanks inside a label and leading zeros are dropped from its value, so "1 0" and "010" both
  // give 10, and six digits give the kTooLongLabel value. Integers outside label positions yield
  // no reference: I+30 after a computed list, REC=10, a unit number, a character or variable
  // format, or a list-directed item.
  expect_references({
      {"go to", "      GO TO 10\n", {{10, 1, 13, kGoTo}}},
      {"goto in one word", "      GOTO 10\n", {{10, 1, 12, kGoTo}}},
      {"go to without blanks", "      GOTO10\n", {{10, 1, 11, kGoTo}}},
      {"blank inside the label", "      GO TO 1 0\n", {{10, 1, 13, kGoTo}}},
      {"leading zero", "      GO TO 010\n", {{10, 1, 13, kGoTo}}},
      {"six digits", "      GO TO 123456\n", {{numtab::check::kTooLongLabel, 1, 13, kGoTo}}},
      {"computed go to",
       "      GO TO (10, 20, 30), I\n",
       {{10, 1, 14, kComputed}, {20, 1, 18, kComputed}, {30, 1, 22, kComputed}}},
      {"computed go to without comma, integer in the expression",
       "      GO TO (10,20) I+30\n",
       {{10, 1, 14, kComputed}, {20, 1, 17, kComputed}}},
      {"assigned go to",
       "      GO TO K, (10, 20)\n",
       {{10, 1, 17, kAssigned}, {20, 1, 21, kAssigned}}},
      {"assigned go to without comma",
       "      GO TO K (10, 20)\n",
       {{10, 1, 16, kAssigned}, {20, 1, 20, kAssigned}}},
      {"assigned go to without list", "      GO TO K\n", {}},
      {"arithmetic if",
       "      IF (X - 1.5) 10, 20, 30\n",
       {{10, 1, 20, kArithIf}, {20, 1, 24, kArithIf}, {30, 1, 28, kArithIf}}},
      {"arithmetic if, nested parentheses",
       "      IF (A(I,2)) 10,20,30\n",
       {{10, 1, 19, kArithIf}, {20, 1, 22, kArithIf}, {30, 1, 25, kArithIf}}},
      {"arithmetic if without blanks",
       "      IF(X)10,20,30\n",
       {{10, 1, 12, kArithIf}, {20, 1, 15, kArithIf}, {30, 1, 18, kArithIf}}},
      {"do", "      DO 10 I = 1, 5\n", {{10, 1, 10, kDo}}},
      {"do with comma after the label", "      DO 10, I = 1, 5\n", {{10, 1, 10, kDo}}},
      {"do without blanks", "      DO10I=1,5\n", {{10, 1, 9, kDo}}},
      {"do with a function in the first bound", "      DO 10 I = F(1,2), 3\n", {{10, 1, 10, kDo}}},
      {"do with a variable named H", "      DO 10 H = 1, 2\n", {{10, 1, 10, kDo}}},
      {"do while", "      DO 10 WHILE (I .LT. 5)\n", {{10, 1, 10, kDo}}},
      {"do while with comma", "      DO 10, WHILE (I .LT. 5)\n", {{10, 1, 10, kDo}}},
      {"unlabelled do", "      DO I = 1, 10\n", {}},
      {"unlabelled do while", "      DO WHILE (I .LT. 10)\n", {}},
      {"assign", "      ASSIGN 10 TO K\n", {{10, 1, 14, kAssign}}},
      {"assign without blanks", "      ASSIGN10TOK\n", {{10, 1, 13, kAssign}}},
      {"read with format, err and end",
       "      READ (5, 100, ERR=20, END=30) X\n",
       {{100, 1, 16, kFormat}, {20, 1, 25, kErr}, {30, 1, 33, kEnd}}},
      {"read with keywords and eor",
       "      READ (UNIT=5, FMT=100, EOR=40) X\n",
       {{100, 1, 25, kFormat}, {40, 1, 34, kEor}}},
      {"write with fmt= and err",
       "      WRITE (6, FMT=100, ERR=20) X\n",
       {{100, 1, 21, kFormat}, {20, 1, 30, kErr}}},
      {"write with a label and an integer item",
       "      WRITE (6, 100) 10\n",
       {{100, 1, 17, kFormat}}},
      {"read with rec= and err", "      READ (5, REC=10, ERR=20) X\n", {{20, 1, 28, kErr}}},
      {"unformatted read", "      READ (100) X\n", {}},
      {"list-directed read and write", "      READ (5, *) X\n      WRITE (6, *) 20\n", {}},
      {"character format", "      WRITE (6, '(I5)') 10\n", {}},
      {"variable format", "      WRITE (6, F) X\n", {}},
      {"open", "      OPEN (10, FILE='A', ERR=50)\n", {{50, 1, 31, kErr}}},
      {"close", "      CLOSE (10, ERR=50)\n", {{50, 1, 22, kErr}}},
      {"inquire", "      INQUIRE (UNIT=10, ERR=50)\n", {{50, 1, 29, kErr}}},
      {"rewind", "      REWIND (10, ERR=50)\n", {{50, 1, 23, kErr}}},
      {"backspace", "      BACKSPACE (10, ERR=50)\n", {{50, 1, 26, kErr}}},
      {"endfile with a list", "      ENDFILE (10, ERR=50)\n", {{50, 1, 24, kErr}}},
      {"endfile with a unit only", "      ENDFILE 10\n", {}},
      {"read n", "      READ 100, X\n", {{100, 1, 12, kFormat}}},
      {"print n", "      PRINT 100, X\n", {{100, 1, 13, kFormat}}},
      {"print n without a list", "      PRINT 100\n", {{100, 1, 13, kFormat}}},
      {"punch n", "      PUNCH 100, X\n", {{100, 1, 13, kFormat}}},
      {"list-directed print of an integer", "      PRINT *, 10\n", {}},
      {"alternate returns",
       "      CALL S(A, *10, B, *20)\n",
       {{10, 1, 18, kAltReturn}, {20, 1, 26, kAltReturn}}},
      {"older alternate return", "      CALL S(&10)\n", {{10, 1, 15, kAltReturn}}},
      {"products in arguments", "      CALL S(A*2)\n      CALL S(X, B*10)\n", {}},
  });
}

// The statement after a logical IF condition is read as a statement of its own. The condition ends
// at its matching parenthesis, not at one nested inside it or inside a character constant. For
// example, in "IF (C .EQ. ')') GO TO 10" the quoted ) is passed over and the 1 lands in column 29.
TEST(CheckReferences, LogicalIfBodies) {
  // Bodies can nest: in "IF(X)IF(Y)GOTO10" the inner IF's body is the go to, with its 1 in column
  // 21. An assignment body gives no reference, even one to a variable named GOTO10.
  expect_references({
      {"go to", "      IF (X .GT. 0) GO TO 10\n", {{10, 1, 27, kGoTo}}},
      {"nested parentheses in the condition",
       "      IF (A(1,2) .GT. 0) GO TO 10\n",
       {{10, 1, 32, kGoTo}}},
      {"parenthesis in a constant of the condition",
       "      IF (C .EQ. ')') GO TO 10\n",
       {{10, 1, 29, kGoTo}}},
      {"read",
       "      IF (L) READ (5, 100, END=30) X\n",
       {{100, 1, 23, kFormat}, {30, 1, 32, kEnd}}},
      {"call", "      IF (L) CALL S(*10)\n", {{10, 1, 22, kAltReturn}}},
      {"arithmetic if",
       "      IF (L) IF (X) 10, 20, 30\n",
       {{10, 1, 21, kArithIf}, {20, 1, 25, kArithIf}, {30, 1, 29, kArithIf}}},
      {"logical if in a logical if", "      IF(X)IF(Y)GOTO10\n", {{10, 1, 21, kGoTo}}},
      {"assignment", "      IF (L) K = 10\n", {}},
      {"assignment to a variable named like a keyword", "      IF (L) GOTO10 = 5\n", {}},
  });
}

// Fixed form ignores blanks, so a DO without a comma after its first bound, at the top level, is
// an assignment to a variable such as DO10I, and its 10 is no label; the comma inside F(1,2) does
// not count. Also not references: names that merely begin with a keyword, arrays named IF or READ,
// call arguments, array bounds, DATA repeat counts, STOP and RETURN codes, and integers inside a
// condition.
TEST(CheckReferences, IntegersThatAreNotLabels) {
  expect_references({
      {"do that is an assignment of a real", "      DO 10 I = 1.5\n", {}},
      {"do that is an assignment of a function", "      DO 10 I = F(1,2)\n", {}},
      {"do that is an assignment of an integer", "      DO 10 I = 1\n", {}},
      {"go to variable", "      GOTO10 = 5\n", {}},
      {"array named IF", "      IF(I) = 3\n", {}},
      {"array named READ", "      READ(5,100) = 2\n", {}},
      {"variable named PRINT100", "      PRINT100 = 1\n", {}},
      {"plain assignment", "      X = 10\n", {}},
      {"names ending like control keywords", "      IERR = 10\n      KEND = 20\n", {}},
      {"arguments", "      CALL S(10, 20)\n", {}},
      {"declarations and data", "      DIMENSION A(10)\n      DATA A/10*0.0/\n", {}},
      {"stop and return", "      STOP 10\n      RETURN 1\n", {}},
      {"condition only", "      IF (X .GT. 10) Y = 20\n", {}},
  });
}

// Text inside apostrophes, quotes and Hollerith constants is skipped, so keywords, stars and
// digits there make no reference. The reference after each constant still lands at its usual
// column; for example, "CALL S('*10', *20)" has the 2 in column 22.
TEST(CheckReferences, ConstantsAreNotRead) {
  expect_references({
      {"apostrophes", "      PRINT 100, 'GO TO 20'\n", {{100, 1, 13, kFormat}}},
      {"quotes", "      WRITE (6, 100) \"GO TO 20\"\n", {{100, 1, 17, kFormat}}},
      {"doubled apostrophe", "      PRINT 100, 'IT''S GO TO 20'\n", {{100, 1, 13, kFormat}}},
      {"star and digits in a constant", "      CALL S('*10', *20)\n", {{20, 1, 22, kAltReturn}}},
      {"apostrophe inside quotes", "      CALL S(\"'\", *20)\n", {{20, 1, 20, kAltReturn}}},
      {"quote inside apostrophes", "      CALL S('\"', *20)\n", {{20, 1, 20, kAltReturn}}},
      {"exclamation mark in a constant", "      CALL S('!', *20)\n", {{20, 1, 20, kAltReturn}}},
      {"hollerith", "      PRINT 100, 8HGO TO 20\n", {{100, 1, 13, kFormat}}},
      {"hollerith with star and digits", "      CALL S(3H*10, *20)\n", {{20, 1, 22, kAltReturn}}},
      {"hollerith holding an apostrophe", "      CALL S(1H', *20)\n", {{20, 1, 20, kAltReturn}}},
      // Two blanks are the whole constant: counting only non-blanks would
      // swallow ", *" and lose the reference.
      {"hollerith of blanks", "      CALL S(2H  , *20)\n", {{20, 1, 21, kAltReturn}}},
      // 2H ends the name A2H: no constant, so ",*" is not swallowed.
      {"digits ending a name", "      CALL S(A2H,*20)\n", {{20, 1, 19, kAltReturn}}},
      {"constant continued on the next line",
       "      CALL S('ABC\n     1*10', *20)\n",
       {{20, 2, 14, kAltReturn}}},
  });
}

// Comment lines still count as lines. A label that starts on a continuation line keeps that line
// and column, and a label begun on one line and ended on the next is placed at its first digit.
TEST(CheckReferences, LinesCommentsAndColumns) {
  // Column 72 holds the 1 of "GO TO 1"; the 5 in column 73 is ignored.
  const std::string up_to_72 = "      GO TO" + std::string(60, ' ') + "15\n";
  expect_references({
      {"trailing comment", "      GO TO 10 ! GO TO 20\n", {{10, 1, 13, kGoTo}}},
      {"apostrophe in a trailing comment",
       "      CALL S(A, ! it's a note\n     1 *20)\n",
       {{20, 2, 9, kAltReturn}}},
      {"comment lines",
       "C     GO TO 10\n*     GO TO 20\n!     GO TO 30\nc     GO TO 40\n" + std::string(72, ' ') +
           "GO TO 60\n      GO TO 50\n",
       {{50, 6, 13, kGoTo}}},
      {"label on a continuation line", "      GO TO\n     1  10\n", {{10, 2, 9, kGoTo}}},
      {"label split over two lines", "      GO TO 1\n     +0\n", {{10, 1, 13, kGoTo}}},
      {"comment between continued lines", "      GO TO\nC note\n     1 10\n", {{10, 3, 8, kGoTo}}},
      {"computed go to over two lines",
       "      GO TO (10,\n     &       20), I\n",
       {{10, 1, 14, kComputed}, {20, 2, 14, kComputed}}},
      {"zero in column 6 starts a statement",
       "      X = 1\n     0GO TO 10\n",
       {{10, 2, 13, kGoTo}}},
      {"lower case",
       "      go to 10\n      read (5, 100) x\n",
       {{10, 1, 13, kGoTo}, {100, 2, 16, kFormat}}},
      {"mixed case",
       "      Go To 10\n      Do 20 i = 1, 2\n",
       {{10, 1, 13, kGoTo}, {20, 2, 10, kDo}}},
      {"past column 72", up_to_72, {{1, 1, 72, kGoTo}}},
      {"carriage return before the line feed", "      GO TO 10\r\n", {{10, 1, 13, kGoTo}}},
  });
}

// ---------------------------------------------------------------------------
// Definitions

TEST(CheckDefinitions, ValuesPositionsAndFormats) {
  // Label fields are columns 1-5, and a definition is placed at its first non-blank character: " 1
  // 0  " gives 10 at column 2 and "020" gives 20 at column 1. FORMAT is recognised in lower case.
  // A label with no statement still defines a non-format label, and "FORMAT = 1" is an assignment,
  // so 50 is not a format.
  const std::string source = join_lines({
      "      GO TO (10, 20, 40, 50), I",
      " 1 0  CONTINUE",       // 10, its first digit in column 2
      "020   CONTINUE",       // 20
      "   30 format (i5)",    // lower case FORMAT
      "   40",                // no statement
      "   50 FORMAT = 1",     // an assignment to a variable named FORMAT
      "C  60 CONTINUE",       // comment lines define nothing
      "!  70 CONTINUE",       //
      "      WRITE (6, 30)",  //
      "      END",
  });
  // Every defined label is referenced, by the computed go to or by the WRITE, so no
  // unreferenced-label warning is expected.
  const SourceAnalysis analysis = analyse(source);
  // ASSERT rather than EXPECT, because the check below indexes units[0] and must not run when
  // there is no unit.
  ASSERT_EQ(analysis.units.size(), 1u);
  const std::vector<Def> expected = {
      {10, 2, 2, false}, {20, 3, 1, false}, {30, 4, 4, true}, {40, 5, 4, false}, {50, 6, 4, false},
  };
  EXPECT_EQ(definitions_of(analysis.units[0]), expected);
  EXPECT_EQ(findings_of(analysis), std::vector<Found>{});
}

// ---------------------------------------------------------------------------
// Findings

struct FindingCase {
  // The case name given to SCOPED_TRACE.
  const char* what;
  std::string source;
  std::vector<Found> expected;
};

// Compares only the findings, in their reported order; references and definitions are left to the
// other tests.
void expect_findings(const std::vector<FindingCase>& cases) {
  for (const FindingCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(findings_of(analyse(c.source)), c.expected) << c.source;
  }
}

// Short names for the two severities used in the tables below.
constexpr Severity kError = Severity::error;
constexpr Severity kWarning = Severity::warning;

// An undefined label is reported at each reference to it, once per reference. A duplicate is
// reported at its second definition, and 010 duplicates 10 because values, not spellings, are
// compared. An unreferenced duplicate draws both the warning at its first definition and the error
// at its second. Zero and malformed label fields are placed at their first non-blank or offending
// character, carrying label 0: "  0 0" at column 3, and "   1A" at the A in column 5.
TEST(CheckFindings, EachCode) {
  // Unclosed constants are placed at their opening character: in "      PRINT *, 'ABC" the
  // apostrophe is in column 16. A doubled apostrophe stays inside the constant. In "X = A1H'B" the
  // digits end the name A1H, so the apostrophe in column 14 opens a constant that never closes.
  expect_findings({
      {"undefined",
       "      GO TO 10\n      END\n",
       {{FindingCode::undefined_label, kError, 1, 13, 10}}},
      {"each reference to an undefined label",
       "      GO TO 10\n      GO TO 10\n",
       {{FindingCode::undefined_label, kError, 1, 13, 10},
        {FindingCode::undefined_label, kError, 2, 13, 10}}},
      {"undefined label used as a format",
       "      WRITE (6, 10) X\n      END\n",
       {{FindingCode::undefined_label, kError, 1, 17, 10}}},
      {"duplicate",
       "      GO TO 10\n   10 CONTINUE\n   10 CONTINUE\n      END\n",
       {{FindingCode::duplicate_label, kError, 3, 4, 10}}},
      {"duplicate, written differently",
       "      GO TO 10\n   10 CONTINUE\n010   CONTINUE\n",
       {{FindingCode::duplicate_label, kError, 3, 1, 10}}},
      {"duplicate never referenced",
       "   10 CONTINUE\n   10 CONTINUE\n",
       {{FindingCode::unreferenced_label, kWarning, 1, 4, 10},
        {FindingCode::duplicate_label, kError, 2, 4, 10}}},
      {"bad character in the label field",
       "      GO TO 1\n   1A CONTINUE\n      END\n",
       {{FindingCode::undefined_label, kError, 1, 13, 1},
        {FindingCode::bad_label_field, kError, 2, 5, 0}}},
      // Tab format: the tab ends the label field, which defines label 1.
      {"tab after the label", "      GO TO 1\n   1\t CONTINUE\n", {}},
      {"five zeros", "00000 CONTINUE\n", {{FindingCode::zero_label, kError, 1, 1, 0}}},
      {"one zero", "    0 CONTINUE\n", {{FindingCode::zero_label, kError, 1, 5, 0}}},
      {"zeros with a blank", "  0 0 CONTINUE\n", {{FindingCode::zero_label, kError, 1, 3, 0}}},
      {"unreferenced",
       "   10 CONTINUE\n      END\n",
       {{FindingCode::unreferenced_label, kWarning, 1, 4, 10}}},
      {"unreferenced format",
       "      X = 1\n  200 FORMAT (I5)\n",
       {{FindingCode::unreferenced_label, kWarning, 2, 3, 200}}},
      {"label field of a continuation line",
       "      X = 1 +\n   12+2\n",
       {{FindingCode::continuation_label, kWarning, 2, 4, 0}}},
      {"unclosed apostrophe",
       "      PRINT *, 'ABC\n",
       {{FindingCode::unclosed_constant, kWarning, 1, 16, 0}}},
      {"unclosed after a doubled apostrophe",
       "      PRINT *, 'IT''S\n",
       {{FindingCode::unclosed_constant, kWarning, 1, 16, 0}}},
      {"unclosed quote",
       "      PRINT *, \"AB''\n",
       {{FindingCode::unclosed_constant, kWarning, 1, 16, 0}}},
      {"closed by the last apostrophe", "      PRINT *, 'AB'''\n", {}},
      // An apostrophe that is a Hollerith constant opens nothing.
      {"hollerith after a slash", "      DATA C /1H'/\n", {}},
      {"hollerith after a star", "      DATA C, D /2*1H'/\n", {}},
      {"hollerith after an equals sign", "      C = 1H'\n", {}},
      {"hollerith in a format", "      WRITE (6, 100)\n  100 FORMAT (1H')\n", {}},
      {"digits ending a name are no hollerith count",
       "      X = A1H'B\n",
       {{FindingCode::unclosed_constant, kWarning, 1, 14, 0}}},
      // The constant runs on to the continuation line, and ends with its
      // statement: the next statement is read as usual.
      {"unclosed over a continuation line",
       "      PRINT *, 'ABC\n     1DEF\n      GO TO 10\n   10 CONTINUE\n",
       {{FindingCode::unclosed_constant, kWarning, 1, 16, 0}}},
  });
}

TEST(CheckFindings, FormatLabelsAsBranchTargets) {
  struct Case {
    const char* statement;
    std::vector<std::int32_t> columns;  // of the references to 10 on line 1
  };
  const std::vector<Case> cases = {
      {"      GO TO 10", {13}},       {"      GO TO (10), I", {14}},
      {"      GO TO K, (10)", {17}},  {"      IF (X) 10, 10, 10", {14, 18, 22}},
      {"      DO 10 I = 1, 2", {10}}, {"      READ (5, *, ERR=10, END=10, EOR=10) X", {23, 31, 39}},
      {"      CALL S(*10)", {15}},    {"      ASSIGN 10 TO K", {}},
      {"      WRITE (6, 10) X", {}},
  };
  // An empty column list means the case expects no finding at all.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    const SourceAnalysis analysis =
        analyse(join_lines({c.statement, "   10 FORMAT (I5)", "      END"}));
    std::vector<Found> expected;
    for (std::int32_t column : c.columns)
      expected.push_back({FindingCode::format_as_branch, kError, 1, column, 10});
    EXPECT_EQ(findings_of(analysis), expected);
  }
}

// The mirror case: label 10 is on a CONTINUE, so every use of it as a format is a not_a_format
// error at its column. That covers use by position, by FMT=, and in the READ, PRINT and PUNCH
// short forms. ASSIGN and GO TO give none.
TEST(CheckFindings, ExecutableLabelsAsFormats) {
  struct Case {
    const char* statement;
    std::vector<std::int32_t> columns;  // of the references to 10 on line 1
  };
  const std::vector<Case> cases = {
      {"      WRITE (6, 10) X", {17}}, {"      READ (5, FMT=10) X", {20}},
      {"      READ 10, X", {12}},      {"      PRINT 10, X", {13}},
      {"      PUNCH 10, X", {13}},     {"      ASSIGN 10 TO K", {}},
      {"      GO TO 10", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    const SourceAnalysis analysis =
        analyse(join_lines({c.statement, "   10 CONTINUE", "      END"}));
    std::vector<Found> expected;
    for (std::int32_t column : c.columns)
      expected.push_back({FindingCode::not_a_format, kError, 1, column, 10});
    EXPECT_EQ(findings_of(analysis), expected);
  }
}

TEST(CheckFindings, MessagesOfUndefinedAndDuplicateLabels) {
  const SourceAnalysis analysis =
      analyse("      GO TO 20\n   10 CONTINUE\n      GO TO 10\n   10 CONTINUE\n");
  // Stops before findings[1] is indexed if the count differs.
  ASSERT_EQ(analysis.findings.size(), 2u);
  EXPECT_EQ(numtab::check::finding_message(analysis.findings[0]),
            "label 20 is referenced but not defined in this unit");
  EXPECT_EQ(numtab::check::finding_message(analysis.findings[1]),
            "label 10 is defined a second time; first defined at line 2");
}

// Messages are written into room of a fixed size: every code, with every
// number at its widest (negative 64-bit lines, the largest 32-bit
// labels), the longest block nouns and statement phrase and a long run
// of digits, stays within it (AddressSanitizer would catch a write past
// it), and the widest message reads as the rule gives it.
TEST(CheckFindings, WidestMessagesFitTheirRoom) {
  using numtab::check::Block;
  using numtab::check::BlockKind;
  using numtab::check::Finding;
  using numtab::check::StatementKind;
  // The most negative 64-bit value prints as 20 characters, sign included, the widest a line
  // number can take. The largest 32-bit unsigned value prints as ten digits.
  constexpr std::int64_t kWidestLine = std::numeric_limits<std::int64_t>::min();
  constexpr std::uint32_t kWidestLabel = std::numeric_limits<std::uint32_t>::max();
  const Block widest_block{BlockKind::else_if_block, kWidestLine, kWidestLabel};
  // Each code is given every optional part at once, so whichever parts its message uses appear at
  // their widest. The message must be non-empty and shorter than kMaxFindingMessage.
  for (const auto& definition : numtab::check::finding_codes()) {
    Finding finding = numtab::check::make_finding(definition.code, {kWidestLine, 0}, kWidestLabel);
    finding.first_line = kWidestLine;
    finding.end_line = kWidestLine;
    finding.block = widest_block;
    finding.inner = widest_block;
    finding.statement = StatementKind::other;  // "an executable statement", the longest phrase
    finding.in_logical_if = true;
    // A byte above 0x7F stands as the offending label-field character. The forty nines for the
    // shown digits are cut to twenty followed by three dots, as the too-long case below shows.
    finding.field_character = '\x80';
    finding.digits = numtab::check::ShownDigits(std::string(40, '9'));
    const std::string message = numtab::check::finding_message(finding);
    EXPECT_FALSE(message.empty()) << definition.name;
    EXPECT_LT(message.size(), numtab::check::kMaxFindingMessage) << definition.name;
  }
  // One exact text: the improper-nesting message with both blocks at the widest line and label,
  // showing how its pieces are joined.
  Finding nesting =
      numtab::check::make_finding(numtab::check::FindingCode::improper_nesting, {kWidestLine, 0});
  nesting.end_line = kWidestLine;
  nesting.block = widest_block;
  nesting.inner = widest_block;
  EXPECT_EQ(numtab::check::finding_message(nesting),
            "this ELSE IF block (label 4294967295) does not end before line "
            "-9223372036854775808, where the ELSE IF block of line -9223372036854775808 "
            "(label 4294967295) that holds it ends");
  // ShownDigits keeps the first twenty of these 25 digits and marks the rest with "...", as the
  // expected text shows.
  Finding too_long =
      numtab::check::make_finding(numtab::check::FindingCode::label_too_long, {1, 7});
  too_long.digits = numtab::check::ShownDigits("1234567890123456789012345");
  EXPECT_EQ(numtab::check::finding_message(too_long),
            "label 12345678901234567890... is not a valid label (more than five digits)");
}

// Findings made at different stages come out in one order by line and
// column, also across units.
TEST(CheckFindings, SortedByLineAndColumn) {
  const std::string source = join_lines({
      "   10 CONTINUE",  // unreferenced, 1:4
      "      GO TO 20",  // undefined, 2:13
      "00000 X = 'A",    // zero label 3:1, unclosed 3:11
      "      END",       //
      "      GO TO 30",  // undefined, 5:13
      "   1A CONTINUE",  // bad label field, 6:5
      "   40 CONTINUE",  // unreferenced, 7:4
  });
  const std::vector<Found> expected = {
      {FindingCode::unreferenced_label, kWarning, 1, 4, 10},
      {FindingCode::undefined_label, kError, 2, 13, 20},
      {FindingCode::zero_label, kError, 3, 1, 0},
      {FindingCode::unclosed_constant, kWarning, 3, 11, 0},
      {FindingCode::undefined_label, kError, 5, 13, 30},
      {FindingCode::bad_label_field, kError, 6, 5, 0},
      {FindingCode::unreferenced_label, kWarning, 7, 4, 40},
  };
  EXPECT_EQ(findings_of(analyse(source)), expected);
}

// ---------------------------------------------------------------------------
// Units

TEST(CheckUnits, EndStatementsEndTheUnit) {
  // Every END form here ends the unit: lower case, blanks inside END, a unit kind and name after
  // it with or without a blank, a trailing comment, or text past column 72. In the last form, END
  // fills columns 7-9 and the 63 blanks fill 10-72, which puts IF in columns 73-74.
  const std::vector<std::string> ends = {
      "      END",
      "      end",
      "      E N D",
      "      END PROGRAM",
      "      END PROGRAM MAIN",
      "      end subroutine s",
      "      ENDFUNCTION F",
      "      END BLOCK DATA",
      "      END BLOCKDATA B",
      "      END ! of the program",
      "      END" + std::string(63, ' ') + "IF",  // IF in columns 73-74
  };
  for (const std::string& end : ends) {
    SCOPED_TRACE(end);
    const SourceAnalysis analysis = analyse(
        join_lines({"   10 CONTINUE", "      GO TO 10", end, "      GO TO 10", "      END"}));
    ASSERT_EQ(analysis.units.size(), 2u);
    EXPECT_EQ(analysis.units[0].first_line, 1);
    EXPECT_EQ(analysis.units[0].last_line, 3);
    EXPECT_EQ(analysis.units[1].first_line, 4);
    EXPECT_EQ(analysis.units[1].last_line, 5);
    EXPECT_EQ(definitions_of(analysis.units[0]), (std::vector<Def>{{10, 1, 4, false}}));
    EXPECT_EQ(references_of(analysis.units[0]), (std::vector<Ref>{{10, 2, 13, kGoTo}}));
    EXPECT_EQ(definitions_of(analysis.units[1]), std::vector<Def>{});
    EXPECT_EQ(references_of(analysis.units[1]), (std::vector<Ref>{{10, 4, 13, kGoTo}}));
    // Label 10 of the first unit is not seen from the second.
    EXPECT_EQ(findings_of(analysis),
              (std::vector<Found>{{FindingCode::undefined_label, kError, 4, 13, 10}}));
  }
}

// None of these ends the unit. ENDFILE, END IF, ENDIF and END DO are other statements, and END = 3
// and END(2) = 3 assign to a variable or array named END. An END in a comment line or in a
// constant is not a statement. With one unit, both GO TO 10 find label 10 and nothing is reported.
TEST(CheckUnits, StatementsThatDoNotEndTheUnit) {
  const std::vector<std::string> statements = {
      "      ENDFILE 5", "      END IF",     "      ENDIF", "      END DO",
      "      END = 3",   "      END(2) = 3", "C     END",   "      PRINT *, 'END'",
  };
  for (const std::string& statement : statements) {
    SCOPED_TRACE(statement);
    const SourceAnalysis analysis = analyse(
        join_lines({"   10 CONTINUE", "      GO TO 10", statement, "      GO TO 10", "      END"}));
    ASSERT_EQ(analysis.units.size(), 1u);
    EXPECT_EQ(analysis.units[0].first_line, 1);
    EXPECT_EQ(analysis.units[0].last_line, 5);
    EXPECT_EQ(references_of(analysis.units[0]),
              (std::vector<Ref>{{10, 2, 13, kGoTo}, {10, 4, 13, kGoTo}}));
    EXPECT_EQ(findings_of(analysis), std::vector<Found>{});
  }
}

TEST(CheckUnits, FirstAndLastLinesAreThoseOfStatements) {
  const std::string source = join_lines({
      "C leading comment",   // 1
      "",                    // 2
      "      SUBROUTINE S",  // 3
      "      X = 1 +",       // 4
      "     1    2",         // 5
      "      END",           // 6
      "* between units",     // 7
      "      FUNCTION F()",  // 8
      "      F = 1 +",       // 9: the last statement starts here
      "     12",             // 10
      "C trailing comment",  // 11
  });
  const SourceAnalysis analysis = analyse(source);
  ASSERT_EQ(analysis.units.size(), 2u);
  EXPECT_EQ(analysis.units[0].first_line, 3);
  EXPECT_EQ(analysis.units[0].last_line, 6);
  EXPECT_EQ(analysis.units[1].first_line, 8);
  EXPECT_EQ(analysis.units[1].last_line, 9);
}

// Empty input, and input of only comments and blank lines, make no unit. Comments after the last
// END start no unit either.
TEST(CheckUnits, CommentsAloneMakeNoUnit) {
  EXPECT_TRUE(analyse("").units.empty());
  EXPECT_TRUE(analyse("C only\n\n* comments\n").units.empty());
  const SourceAnalysis analysis = analyse("      END\nC after the end\n\n");
  ASSERT_EQ(analysis.units.size(), 1u);
  EXPECT_EQ(analysis.units[0].first_line, 1);
  EXPECT_EQ(analysis.units[0].last_line, 1);
}

// Labels are kept per unit: 10 defined once in each unit is no duplicate, and each GO TO finds the
// 10 of its own unit.
TEST(CheckUnits, SameLabelInTwoUnitsIsNoDuplicate) {
  const SourceAnalysis analysis = analyse(join_lines({
      "      GO TO 10",
      "   10 CONTINUE",
      "      END",
      "      GO TO 10",
      "   10 CONTINUE",
      "      END",
  }));
  ASSERT_EQ(analysis.units.size(), 2u);
  EXPECT_EQ(definitions_of(analysis.units[0]), (std::vector<Def>{{10, 2, 4, false}}));
  EXPECT_EQ(definitions_of(analysis.units[1]), (std::vector<Def>{{10, 5, 4, false}}));
  EXPECT_EQ(findings_of(analysis), std::vector<Found>{});
}

// The END statement's own label belongs to the unit it ends.
TEST(CheckUnits, LabelOnTheEndStatement) {
  const SourceAnalysis analysis = analyse("      GO TO 99\n   99 END\n      GO TO 99\n      END\n");
  ASSERT_EQ(analysis.units.size(), 2u);
  EXPECT_EQ(analysis.units[0].last_line, 2);
  EXPECT_EQ(definitions_of(analysis.units[0]), (std::vector<Def>{{99, 2, 4, false}}));
  EXPECT_EQ(findings_of(analysis),
            (std::vector<Found>{{FindingCode::undefined_label, kError, 3, 13, 99}}));
}

// ---------------------------------------------------------------------------
// Input that is not a good source

// What any analysis must satisfy: findings sorted and every position on a
// line of the input, in columns 1-72.
void expect_sane(const SourceAnalysis& analysis, std::int64_t lines) {
  for (std::size_t i = 0; i < analysis.findings.size(); ++i) {
    const auto& at = analysis.findings[i].at;
    EXPECT_GE(at.line, 1);
    EXPECT_LE(at.line, lines);
    EXPECT_GE(at.column, 1);
    EXPECT_LE(at.column, 72);
    if (i > 0) {
      EXPECT_LE(analysis.findings[i - 1].at, at);
    }
  }
  // Each unit must satisfy 1 <= first_line <= last_line <= lines.
  for (const auto& unit : analysis.units) {
    EXPECT_LE(1, unit.first_line);
    EXPECT_LE(unit.first_line, unit.last_line);
    EXPECT_LE(unit.last_line, lines);
    for (const auto& ref : unit.references) {
      EXPECT_GE(ref.at.line, unit.first_line);
      EXPECT_GE(ref.at.column, 7);
      EXPECT_LE(ref.at.column, 72);
    }
  }
}

// A clean unit after the bad lines is analysed as usual.
const std::vector<std::string> kCleanTail = {"      END", "      GO TO 20", "   20 CONTINUE",
                                             "      END"};

// A linear search over the references of all units. It is used where the bad lines may add
// references of their own that the test does not pin down.
bool has_reference(const SourceAnalysis& analysis, const Ref& wanted) {
  for (const Ref& ref : all_references(analysis))
    if (ref == wanted) return true;
  return false;
}

TEST(CheckRobustness, NulBytesAndHighBytes) {
  std::vector<std::string> lines = {
      std::string("      GO TO 10\0\0X", 17),
      std::string("   1\0 CONTINUE", 14),
      "      X = '\x80\xff\xfe' \xe9\xa0",
      "\xff\xfe\xfd\xfc\xfb\xfa\xf9\x80\x81\x82",
      std::string(20, '\0'),
  };
  lines.insert(lines.end(), kCleanTail.begin(), kCleanTail.end());
  const SourceAnalysis analysis = analyse(join_lines(lines));
  expect_sane(analysis, 9);
  EXPECT_TRUE(has_reference(analysis, {20, 7, 13, kGoTo}));
}

// A byte above 0x7F in column 1 of the label field is reported there as bad, and label 1 stays
// undefined.
TEST(CheckRobustness, HighByteInTheLabelField) {
  // The literal is split after \xe9 because a hex escape takes every following hex digit, so
  // "\xe91" would be one escape instead of the byte followed by a 1.
  const SourceAnalysis analysis = analyse(
      "      GO TO 1\n\xe9"
      "1    CONTINUE\n");
  const std::vector<Found> expected = {
      {FindingCode::undefined_label, kError, 1, 13, 1},
      {FindingCode::bad_label_field, kError, 2, 1, 0},
  };
  EXPECT_EQ(findings_of(analysis), expected);
}

TEST(CheckRobustness, LinesOfMegabytes) {
  // Columns 15-72 blank, then megabytes that are past column 72.
  const std::string long_statement =
      "      GO TO 10" + std::string(58, ' ') + std::string(3 << 20, '9');
  const std::string long_comment = "C" + std::string(3 << 20, '(');
  const std::string long_parentheses = "      X = " + std::string(3 << 20, '(');
  const SourceAnalysis analysis = analyse(
      join_lines({long_statement, long_comment, long_parentheses, "   10 CONTINUE", "      END"}));
  expect_sane(analysis, 5);
  ASSERT_EQ(analysis.units.size(), 1u);
  EXPECT_EQ(references_of(analysis.units[0]), (std::vector<Ref>{{10, 1, 13, kGoTo}}));
  EXPECT_EQ(definitions_of(analysis.units[0]), (std::vector<Def>{{10, 4, 4, false}}));
}

TEST(CheckRobustness, UnbalancedParentheses) {
  std::vector<std::string> lines = {
      "      IF ((X) 10, 20, 30", "      GO TO (10, 20",    "      CALL S(*10",
      "      X = A))) + 1",       "      IF (X)) GO TO 10", "      DO 10 I = F((1, 2",
      "      READ (5, 100",       "      WRITE 6, 100)",    "   10 CONTINUE",
  };
  lines.insert(lines.end(), kCleanTail.begin(), kCleanTail.end());
  const SourceAnalysis analysis = analyse(join_lines(lines));
  expect_sane(analysis, 13);
  // The open parentheses do not run on into the next statements.
  EXPECT_TRUE(has_reference(analysis, {20, 11, 13, kGoTo}));
}

// Thousands of continuation lines: a statement of millions of open
// parentheses, then one of 65000 logical IFs, one inside the other.
TEST(CheckRobustness, DeeplyNestedStatements) {
  // Each of the 50,000 continuation lines after CALL S is six columns plus 66 open parentheses,
  // exactly 72 columns. Each of the 5,000 lines after IF(X) holds 13 copies of IF(X), 71 columns.
  const int continuations = 5000;
  std::string source = "      CALL S\n";
  for (int i = 0; i < continuations * 10; ++i) source += "     1" + std::string(66, '(') + "\n";
  source += "      IF(X)\n";
  std::string ifs;
  for (int i = 0; i < 13; ++i) ifs += "IF(X)";
  for (int i = 0; i < continuations; ++i) source += "     1" + ifs + "\n";
  source += "     1GOTO10\n";
  source += "   10 CONTINUE\n";
  const std::int64_t goto_line = 1 + continuations * 10 + 1 + continuations + 1;
  const SourceAnalysis analysis = analyse(source);
  expect_sane(analysis, goto_line + 1);
  ASSERT_EQ(analysis.units.size(), 1u);
  // GOTO10 follows the column-6 marker, so the G is in column 7 and the 1 in column 11. The single
  // reference and the empty findings show that the go to is reached through the whole nesting and
  // resolves to label 10.
  EXPECT_EQ(references_of(analysis.units[0]), (std::vector<Ref>{{10, goto_line, 11, kGoTo}}));
  EXPECT_EQ(findings_of(analysis), std::vector<Found>{});
}

}  // namespace
