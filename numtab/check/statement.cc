#include "numtab/check/statement.h"

#include <algorithm>
#include <array>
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

// Bytes the statement loop must look at more closely: quotes, the
// comment mark and the Hollerith letter. All others are copied upper-cased,
// blanks and tabs then dropped by not counting them, without a branch
// the processor would mispredict on every word.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> special{};
  for (const char c : {'!', '\'', '"', 'H', 'h'}) special[static_cast<unsigned char>(c)] = true;
  return special;
}();
constexpr std::array<std::uint8_t, 256> kKept = [] {
  std::array<std::uint8_t, 256> kept{};
  kept.fill(1);
  kept[' '] = 0;
  kept['\t'] = 0;
  return kept;
}();

}  // namespace

void StatementBuilder::start(std::int64_t line, std::string_view columns) {
  used_ = 0;
  lines_.clear();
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
  statement_.text = {text_.data(), used_};
  statement_.places = {places_.data(), used_};
  statement_.lines = lines_;
  return statement_;
}

std::optional<std::size_t> StatementBuilder::hollerith_count_start(std::string_view text) {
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
  if (lines_.size() < kMaxLines) lines_.push_back(line);
  const auto line_place = static_cast<std::uint32_t>((lines_.size() - 1) * Statement::kColumnSlots);

  // Room for every column, written through pointers and cut back to what
  // was kept at the end: this loop sees every byte of every statement.
  std::size_t used = used_;
  if (text_.size() < used + columns.size()) {
    const std::size_t size = std::max(2 * text_.size(), used + columns.size());
    text_.resize(size);
    places_.resize(size);
  }
  char* const text = text_.data();
  std::uint32_t* const places = places_.data();
  // The state in locals: stores through `text` may alias any member.
  char quote = quote_;
  std::size_t hollerith_left = hollerith_left_;

  for (std::size_t k = 0; k < columns.size(); ++k) {
    const char c = columns[k];
    const auto place = static_cast<std::uint32_t>(line_place + kFirstStatementColumn + k);
    if (hollerith_left > 0) {
      --hollerith_left;
      continue;
    }
    if (quote != 0) {
      if (c != quote) continue;
      // A doubled quote stands for one and keeps the constant open.
      if (k + 1 < columns.size() && columns[k + 1] == quote) {
        ++k;
      } else {
        quote = 0;
      }
      continue;
    }
    if (!kSpecial[static_cast<unsigned char>(c)]) {
      text[used] = upper(c);
      places[used] = place;
      used += kKept[static_cast<unsigned char>(c)];
      continue;
    }
    switch (c) {
      case '!':
        k = columns.size();
        continue;  // the rest of the line is a comment
      case '\'':
      case '"':
        quote = c;
        quote_at_ = {line, static_cast<std::int32_t>(kFirstStatementColumn + k)};
        text[used] = '\'';
        places[used++] = place;
        continue;
      case 'H':
      case 'h':
        if (const auto start = hollerith_count_start({text, used})) {
          std::size_t count = 0;
          for (std::size_t i = *start; i < used; ++i) {
            const auto digit = static_cast<std::size_t>(text[i] - '0');
            constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max() / 10 - 9;
            count = count > kMax ? std::numeric_limits<std::size_t>::max() : count * 10 + digit;
          }
          text[*start] = '\'';  // keeps the place of the count's first digit
          used = *start + 1;
          hollerith_left = count;
          continue;
        }
        break;
      default:
        break;
    }
    text[used] = upper(c);
    places[used++] = place;
  }
  quote_ = quote;
  hollerith_left_ = hollerith_left;
  used_ = used;
}

}  // namespace numtab::check
