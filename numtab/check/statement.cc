#include "numtab/check/statement.h"

#include <limits>

#include "numtab/check/fixed_form_line.h"

namespace numtab::check {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

void StatementBuilder::start(std::int64_t line, std::string_view columns) {
  statement_.text.clear();
  statement_.places.clear();
  statement_.lines.clear();
  statement_.unclosed_constant.reset();
  quote_ = 0;
  hollerith_left_ = 0;
  add_columns(line, columns);
}

void StatementBuilder::add_continuation(std::int64_t line, std::string_view columns) {
  add_columns(line, columns);
}

const Statement& StatementBuilder::finish() {
  if (quote_ != 0) statement_.unclosed_constant = quote_at_;
  return statement_;
}

std::optional<std::size_t> StatementBuilder::hollerith_count_start() const {
  const std::string& text = statement_.text;
  std::size_t start = text.size();
  while (start > 0 && is_digit(text[start - 1])) --start;
  if (start == text.size() || start == 0) return std::nullopt;
  const char before = text[start - 1];
  // A star is a delimiter after a repeat count ("2*4HABCD"), not after a
  // type ("REAL*8 H").
  const bool delimiter = before == '(' || before == ',' || before == '/' || before == '=' ||
                         (before == '*' && start >= 2 && is_digit(text[start - 2]));
  if (!delimiter) return std::nullopt;
  return start;
}

void StatementBuilder::add_columns(std::int64_t line, std::string_view columns) {
  // Statements of more continuation lines than the packed places can
  // number keep their last line's number for the excess.
  constexpr std::size_t kMaxLines =
      std::numeric_limits<std::uint32_t>::max() / Statement::kColumnSlots;
  if (statement_.lines.size() < kMaxLines) statement_.lines.push_back(line);
  const auto line_place =
      static_cast<std::uint32_t>((statement_.lines.size() - 1) * Statement::kColumnSlots);
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const char c = columns[k];
    const auto place = static_cast<std::uint32_t>(line_place + kFirstStatementColumn + k);
    if (hollerith_left_ > 0) {
      --hollerith_left_;
      continue;
    }
    if (quote_ != 0) {
      if (c != quote_) continue;
      // A doubled quote stands for one and keeps the constant open.
      if (k + 1 < columns.size() && columns[k + 1] == quote_) {
        ++k;
      } else {
        quote_ = 0;
      }
      continue;
    }
    if (c == ' ' || c == '\t') continue;
    if (c == '!') return;  // the rest of the line is a comment
    if (c == '\'' || c == '"') {
      quote_ = c;
      quote_at_ = {line, static_cast<std::int32_t>(kFirstStatementColumn + k)};
      emit('\'', place);
      continue;
    }
    if (c == 'H' || c == 'h') {
      if (const auto start = hollerith_count_start()) {
        std::size_t count = 0;
        for (std::size_t i = *start; i < statement_.text.size(); ++i) {
          const auto digit = static_cast<std::size_t>(statement_.text[i] - '0');
          constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max() / 10 - 9;
          count = count > kMax ? std::numeric_limits<std::size_t>::max() : count * 10 + digit;
        }
        const std::uint32_t count_place = statement_.places[*start];
        statement_.text.resize(*start);
        statement_.places.resize(*start);
        emit('\'', count_place);
        hollerith_left_ = count;
        continue;
      }
    }
    emit(upper(c), place);
  }
}

}  // namespace numtab::check
