#include "numtab/check/fixed_form_line.h"

#include <algorithm>

namespace numtab::check {

namespace {

bool is_comment_mark(char c) {
  return c == 'C' || c == 'c' || c == '*' || c == '!';
}

}  // namespace

FixedFormLine classify_line(std::string_view record) {
  const std::string_view columns = record.substr(0, std::min(record.size(), kLastStatementColumn));
  const std::string_view label_field = columns.substr(0, std::min(columns.size(), kLabelColumns));
  const std::string_view statement =
      columns.size() >= kFirstStatementColumn ? columns.substr(kFirstStatementColumn - 1) : "";
  if (columns.empty() || is_comment_mark(columns.front()) ||
      columns.find_first_not_of(' ') == std::string_view::npos) {
    return {LineKind::comment, label_field, statement};
  }
  const char mark = columns.size() > kLabelColumns ? columns[kLabelColumns] : ' ';
  const LineKind kind = mark == ' ' || mark == '0' ? LineKind::initial : LineKind::continuation;
  return {kind, label_field, statement};
}

}  // namespace numtab::check
