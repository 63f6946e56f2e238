// One line of a fixed-form source, classified by its first six columns.
//
//   "C     comment"       -> comment
//   "   10 X = 1"         -> initial, label field "   10", statement "X = 1"
//   "     &  + Y"         -> continuation, statement "  + Y"
//   "    ! note"          -> comment: `!` first, anywhere but column 6
//
// Tab format: a tab among columns 1-6 ends the label field, and the
// statement starts right after it, where column 7 would be; a digit 1-9
// right after the tab marks a continuation line, whose statement starts
// after that digit. The statement runs to what column 72 would be, 66
// characters after its start. Views and columns stay those of the record.
//
//   "10\tX = 1"           -> initial, label field "10", statement "X = 1" from column 4
//   "\t1+ Y"              -> continuation, statement "+ Y" from column 3
#pragma once

#include <cstdint>
#include <string_view>

namespace numtab::check {

// Columns past this one are not part of the statement.
inline constexpr std::size_t kLastStatementColumn = 72;
inline constexpr std::size_t kLabelColumns = 5;
inline constexpr std::size_t kFirstStatementColumn = 7;

enum class LineKind : std::uint8_t { comment, initial, continuation };

struct FixedFormLine {
  LineKind kind;
  std::string_view label_field;   // columns 1-5, or before the tab; shorter when the line is
  std::string_view statement;     // columns 7-72 or their tab-format place, possibly empty
  std::int32_t statement_column;  // the 1-based column of the statement's first byte
};

// `record` is the line without its line end; the views point into it.
FixedFormLine classify_line(std::string_view record);

// The listing's reading, which keeps to fixed columns whatever the line
// holds: tabs are not expanded, and only C, c, * or ! in column 1 or a
// line blank to column 72 makes a comment.
FixedFormLine classify_fixed_columns(std::string_view record);

}  // namespace numtab::check
