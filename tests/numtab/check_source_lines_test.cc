// How the checks read lines: fixed columns, tab format and comment lines,
// alone and among the lines of a statement. Columns are byte columns of
// the line, counted by hand; a tab is one column.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "numtab/check/fixed_form_line.h"
#include "numtab/check/source_analysis.h"
#include "record_io/record_reader.h"
#include "record_io/streams.h"

namespace {

using numtab::check::FindingCode;
using numtab::check::LabelValue;
using numtab::check::LineKind;
using numtab::check::ReferenceKind;
using numtab::check::Severity;
using numtab::check::SourceAnalysis;

SourceAnalysis analyse(std::string text) {
  record_io::RecordSource reader(std::make_unique<record_io::MemorySource>(std::move(text)),
                                 "test");
  return numtab::check::analyse_source(reader);
}

struct Line {
  LineKind kind;
  std::string label_field;
  std::string statement;
  std::int32_t column;
  bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* out) {
  *out << "{kind " << static_cast<int>(line.kind) << " field \"" << line.label_field
       << "\" statement \"" << line.statement << "\" column " << line.column << "}";
}

Line read(const std::string& record) {
  const numtab::check::FixedFormLine line = numtab::check::classify_line(record);
  return {line.kind, std::string(line.label_field), std::string(line.statement),
          line.statement_column};
}

constexpr LineKind kComment = LineKind::comment;
constexpr LineKind kInitial = LineKind::initial;
constexpr LineKind kContinuation = LineKind::continuation;

TEST(CheckSourceLines, FixedColumnsAndTabFormat) {
  const std::string x70(70, 'X');
  struct Case {
    std::string record;
    Line expected;  // the statement of a comment line is not looked at
  };
  const std::vector<Case> cases = {
      {"   10 X = 1", {kInitial, "   10", "X = 1", 7}},
      {"     &+ Y", {kContinuation, "     ", "+ Y", 7}},
      {"     0X = 1", {kInitial, "     ", "X = 1", 7}},
      {"   10", {kInitial, "   10", "", 7}},
      // A tab after column 6 is part of the statement.
      {"      X = 1\tY", {kInitial, "     ", "X = 1\tY", 7}},
      // Tab format: the statement starts right after the tab.
      {"\tGO TO 10", {kInitial, "", "GO TO 10", 2}},
      {"10\tCONTINUE", {kInitial, "10", "CONTINUE", 4}},
      {"   10\tX", {kInitial, "   10", "X", 7}},
      {"10\t", {kInitial, "10", "", 4}},
      // A digit 1-9 right after the tab marks a continuation line; 0 does not.
      {"\t1+ Y", {kContinuation, "", "+ Y", 3}},
      {"  \t9 A", {kContinuation, "  ", " A", 5}},
      {"1\t2X", {kContinuation, "1", "X", 4}},
      {"\t0X = 1", {kInitial, "", "0X = 1", 2}},
      {"\t\tX = 1", {kInitial, "", "\tX = 1", 2}},
      // 66 columns of statement, as from column 7 to 72; never past
      // column 72 of the line.
      {"\t" + x70, {kInitial, "", std::string(66, 'X'), 2}},
      {"     \t1" + x70, {kContinuation, "     ", std::string(65, 'X'), 8}},
      {"\t1", {kContinuation, "", "", 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(read(c.record), c.expected);
  }
}

TEST(CheckSourceLines, CommentLines) {
  const std::vector<std::string> comments = {
      "C note",   "c note",       "* note", "! note", "    ! note", "      ! note",
      "\t! note", "   \t ! note", "",       "      ", "  \t  ",     std::string(72, ' ') + "X = 1"};
  for (const std::string& record : comments) {
    SCOPED_TRACE(record);
    EXPECT_EQ(numtab::check::classify_line(record).kind, kComment);
  }
  // C, c and * only in column 1; ! in column 6 is a continuation mark.
  EXPECT_EQ(read("\tCALL S"), (Line{kInitial, "", "CALL S", 2}));
  EXPECT_EQ(read("     !X"), (Line{kContinuation, "     ", "X", 7}));
  EXPECT_EQ(read(" C    X = 1").kind, kInitial);
}

// Lines of eight columns or more, whose first six are read as one word
// when they hold no tab: where the tab, the first mark and the blanks
// stand, and bytes that differ from a tab by one bit.
TEST(CheckSourceLines, HeadsOfLongLines) {
  struct Case {
    std::string record;
    Line expected;
  };
  const std::vector<Case> cases = {
      {"   10 XY", {kInitial, "   10", "XY", 7}},
      {"     \tX = 1", {kInitial, "     ", "X = 1", 7}},        // tab in column 6
      {"      \tX = 1", {kInitial, "     ", "\tX = 1", 7}},     // tab in column 7
      {"  1  \t2X = 1", {kContinuation, "  1  ", "X = 1", 8}},  // tab, then a digit
      {"     !X = 1", {kContinuation, "     ", "X = 1", 7}},    // ! as the mark
      {"     1X = 1", {kContinuation, "     ", "X = 1", 7}},
      {"1    0X = 1", {kInitial, "1    ", "X = 1", 7}},
      {"\xE9\x89    X = 1", {kInitial, "\xE9\x89   ", "X = 1", 7}},
      {"\x01\x08\x0B   XY", {kInitial, "\x01\x08\x0B  ", "XY", 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(read(c.record), c.expected);
  }
  for (const std::string& record :
       {std::string("    !  X = 1"), std::string("!2345 X = 1"), std::string(10, ' '),
        std::string("        \t  "), std::string("      ! note")}) {
    SCOPED_TRACE(record);
    EXPECT_EQ(numtab::check::classify_line(record).kind, kComment);
  }
}

// The listing's reading keeps to fixed columns and to its comment rule.
TEST(CheckSourceLines, FixedColumnReadingOfTheListing) {
  const numtab::check::FixedFormLine tab = numtab::check::classify_fixed_columns("10\tCONTINUE");
  EXPECT_EQ(tab.kind, kContinuation);  // column 6 holds the N of CONTINUE
  EXPECT_EQ(tab.label_field, "10\tCO");
  EXPECT_EQ(numtab::check::classify_fixed_columns("    ! note").kind, kInitial);
}

struct Found {
  FindingCode code;
  std::int64_t line;
  std::int32_t column;
  LabelValue label;
  bool operator==(const Found&) const = default;
};

void PrintTo(const Found& found, std::ostream* out) {
  *out << "{code " << static_cast<int>(found.code) << " at " << found.line << ":" << found.column
       << " label " << found.label << "}";
}

std::vector<Found> findings_of(const SourceAnalysis& analysis) {
  std::vector<Found> found;
  for (const auto& f : analysis.findings)
    found.push_back({f.code, f.at.line, f.at.column, f.label});
  return found;
}

struct Ref {
  LabelValue label;
  std::int64_t line;
  std::int32_t column;
  ReferenceKind kind;
  bool operator==(const Ref&) const = default;
};

void PrintTo(const Ref& ref, std::ostream* out) {
  *out << "{" << ref.label << " at " << ref.line << ":" << ref.column << " kind "
       << static_cast<int>(ref.kind) << "}";
}

std::vector<Ref> references_of(const SourceAnalysis& analysis) {
  std::vector<Ref> refs;
  for (const auto& unit : analysis.units) {
    for (const auto& r : unit.references) refs.push_back({r.label, r.at.line, r.at.column, r.kind});
  }
  return refs;
}

TEST(CheckSourceLines, TabFormatSources) {
  struct Case {
    const char* what;
    std::string source;
    std::vector<Ref> references;
    std::vector<Found> findings;
  };
  const std::vector<Case> cases = {
      {"a clean unit", "\tGO TO 10\n10\tCONTINUE\n\tEND\n", {{10, 1, 8, ReferenceKind::go_to}}, {}},
      // The fault such a file hides is found where it stands.
      {"a label that is not defined",
       "\tGO TO 20\n10\tCONTINUE\n\tEND\n",
       {{20, 1, 8, ReferenceKind::go_to}},
       {{FindingCode::undefined_label, 1, 8, 20}, {FindingCode::unreferenced_label, 2, 1, 10}}},
      {"a continuation line",
       "\tCALL S(X,\n\t1*30)\n30\tCONTINUE\n\tEND\n",
       {{30, 2, 4, ReferenceKind::alternate_return}},
       {}},
      {"tab-format and fixed lines mixed",
       "      DO 10 I = 1, 2\n10\tCONTINUE\n   20 GO TO 20\n",
       {{10, 1, 10, ReferenceKind::do_loop}, {20, 3, 13, ReferenceKind::go_to}},
       {}},
      {"a label field on a tab-format continuation line",
       "\tX = 1 +\n1\t2 2\n",
       {},
       {{FindingCode::continuation_label, 2, 1, 0}}},
      {"a bad label field before the tab",
       "\tGO TO 1\n1A\tCONTINUE\n",
       {{1, 1, 8, ReferenceKind::go_to}},
       {{FindingCode::undefined_label, 1, 8, 1}, {FindingCode::bad_label_field, 2, 2, 0}}},
      {"an unclosed constant after the tab",
       "\tPRINT *, 'AB\n",
       {},
       {{FindingCode::unclosed_constant, 1, 11, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SourceAnalysis analysis = analyse(c.source);
    EXPECT_EQ(references_of(analysis), c.references);
    EXPECT_EQ(findings_of(analysis), c.findings);
  }
}

// A comment line between an initial line and its continuation lines does
// not end the statement: the reference after it is read, and its label is
// referenced.
TEST(CheckSourceLines, CommentLinesAmongContinuationLines) {
  for (const std::string comment :
       {"! note", "    ! note", "      ! note", "\t! note", "C note", "* note", "", "   "}) {
    SCOPED_TRACE(comment);
    const SourceAnalysis analysis =
        analyse("      CALL S(A,\n" + comment + "\n     1 *20)\n   20 CONTINUE\n      END\n");
    EXPECT_EQ(references_of(analysis),
              (std::vector<Ref>{{20, 3, 9, ReferenceKind::alternate_return}}));
    EXPECT_EQ(findings_of(analysis), std::vector<Found>{});
  }
  // Between two tab-format lines too.
  const SourceAnalysis tabs = analyse("\tGO TO\n\t! note\n\t1 10\n10\tCONTINUE\n");
  EXPECT_EQ(references_of(tabs), (std::vector<Ref>{{10, 3, 4, ReferenceKind::go_to}}));
  EXPECT_EQ(findings_of(tabs), std::vector<Found>{});
}

}  // namespace
