// One line of a fixed-form source, classified by its first six columns.
//
//   "C     comment"       -> comment
//   "   10 X = 1"         -> initial, label field "   10", statement "X = 1"
//   "     &  + Y"         -> continuation, statement "  + Y"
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
  std::string_view label_field;  // columns 1-5, shorter when the line is
  std::string_view statement;    // columns 7-72, possibly empty
};

// `record` is the line without its line end.
FixedFormLine classify_line(std::string_view record);

}  // namespace numtab::check
