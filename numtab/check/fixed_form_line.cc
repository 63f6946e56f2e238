#include "numtab/check/fixed_form_line.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace numtab::check {

namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr std::size_t kStatementWidth = kLastStatementColumn - kFirstStatementColumn + 1;

bool is_column_one_comment_mark(char c) {
  return c == 'C' || c == 'c' || c == '*';
}

// The initial or continuation line of the fixed columns: label field in
// columns 1-5, the mark in column 6, the statement from column 7.
FixedFormLine fixed_columns(std::string_view columns) {
  const std::string_view label_field = columns.substr(0, std::min(columns.size(), kLabelColumns));
  const std::string_view statement =
      columns.size() >= kFirstStatementColumn ? columns.substr(kFirstStatementColumn - 1) : "";
  const char mark = columns.size() > kLabelColumns ? columns[kLabelColumns] : ' ';
  const LineKind kind = mark == ' ' || mark == '0' ? LineKind::initial : LineKind::continuation;
  return {kind, label_field, statement, static_cast<std::int32_t>(kFirstStatementColumn)};
}

FixedFormLine comment(std::string_view columns) {
  return {LineKind::comment, columns.substr(0, std::min(columns.size(), kLabelColumns)), "",
          static_cast<std::int32_t>(kFirstStatementColumn)};
}

// Whether any of the first six bytes of `head` (little-endian) is `c`.
bool any_of_six(std::uint64_t head, char c) {
  constexpr std::uint64_t kOnes = 0x0000010101010101;
  constexpr std::uint64_t kHighs = 0x0000808080808080;
  const std::uint64_t x = head ^ (kOnes * static_cast<unsigned char>(c));
  return ((x - kOnes) & ~x & kHighs) != 0;
}

// The line when columns 1-6 hold no tab, from the first of them that is
// not blank (6 when all are).
FixedFormLine without_tab(std::string_view columns, std::size_t first) {
  if (first > kLabelColumns) {
    while (first < columns.size() && (columns[first] == ' ' || columns[first] == '\t')) ++first;
    if (first == columns.size()) return comment(columns);
  }
  // A `!` in column 6 is a continuation mark.
  if (columns[first] == '!' && first != kLabelColumns) return comment(columns);
  return fixed_columns(columns);
}

}  // namespace

FixedFormLine classify_line(std::string_view record) {
  const std::string_view columns = record.substr(0, std::min(record.size(), kLastStatementColumn));
  if (!columns.empty() && is_column_one_comment_mark(columns.front())) return comment(columns);
  // Most lines have eight columns or more and no tab among the first
  // six: their head is read as one word.
  if (columns.size() >= sizeof(std::uint64_t) && std::endian::native == std::endian::little) {
    std::uint64_t head = 0;
    std::memcpy(&head, columns.data(), sizeof head);
    if (!any_of_six(head, '\t')) {
      constexpr std::uint64_t kSixBlanks = 0x0000202020202020;
      const std::uint64_t other = (head ^ kSixBlanks) & 0x0000FFFFFFFFFFFF;
      const std::size_t first =
          other == 0 ? kLabelColumns + 1 : static_cast<std::size_t>(std::countr_zero(other)) / 8;
      return without_tab(columns, first);
    }
  }
  // One pass over columns 1-6 finds the first tab and the first byte that
  // is neither blank nor tab; every line pays for it.
  const std::size_t head = std::min(columns.size(), kLabelColumns + 1);
  std::size_t first = npos;
  std::size_t tab = npos;
  for (std::size_t k = 0; k < head; ++k) {
    const char c = columns[k];
    if (c == '\t') {
      if (tab == npos) tab = k;
    } else if (c != ' ' && first == npos) {
      first = k;
    }
  }
  if (first == npos) {
    first = head;
    while (first < columns.size() && (columns[first] == ' ' || columns[first] == '\t')) ++first;
    if (first == columns.size()) return comment(columns);
  }
  const char c = columns[first];
  // A `!` in column 6 of a line without a tab there is a continuation mark.
  if (c == '!' && (first != kLabelColumns || tab < first)) return comment(columns);
  if (tab == npos) return fixed_columns(columns);

  std::size_t start = tab + 1;
  LineKind kind = LineKind::initial;
  if (start < columns.size() && columns[start] >= '1' && columns[start] <= '9') {
    kind = LineKind::continuation;
    ++start;
  }
  start = std::min(start, columns.size());
  const std::size_t end = std::min(columns.size(), start + kStatementWidth);
  return {kind, columns.substr(0, tab), columns.substr(start, end - start),
          static_cast<std::int32_t>(start + 1)};
}

FixedFormLine classify_fixed_columns(std::string_view record) {
  const std::string_view columns = record.substr(0, std::min(record.size(), kLastStatementColumn));
  if (columns.empty() || is_column_one_comment_mark(columns.front()) || columns.front() == '!' ||
      columns.find_first_not_of(' ') == npos) {
    FixedFormLine line = fixed_columns(columns);
    line.kind = LineKind::comment;
    return line;
  }
  return fixed_columns(columns);
}

}  // namespace numtab::check
