// One line of the fixed-form source as numtab sees it: the first 72
// columns cut into the label field, the continuation column and the
// statement field.
#pragma once

#include <array>
#include <string_view>

#include "record_io/values.h"

namespace numtab {

using LabelField = std::array<char, 5>;

struct SourceLine {
  LabelField label_field{};               // columns 1-5
  std::array<char, 1> continuation{};     // column 6, never consulted
  std::array<char, 5> statement_head{};   // columns 7-11
  std::array<char, 61> statement_rest{};  // columns 12-72

  // The read variables of the source line layout, bound to this line's
  // fields, so that each read fills the same storage without rebuilding
  // the list.
  std::array<record_io::Target, 4> targets() {
    return {label_field, continuation, statement_head, statement_rest};
  }
};

// Only the exact lower-case "end" in columns 7-9, followed by blanks in
// columns 10 and 11, closes a module; the rest of the line is not looked at.
// Asked of every line: kept inline.
inline bool ends_module(const SourceLine& line) {
  constexpr std::string_view kEnd = "end  ";
  return std::string_view(line.statement_head.data(), line.statement_head.size()) == kEnd;
}

}  // namespace numtab
