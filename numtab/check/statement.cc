#include "numtab/check/statement.h"

#include <algorithm>
#include <array>
#include <limits>

namespace numtab::check {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// How the statement loop treats each byte: blanks and tabs are dropped,
// quotes, the comment mark and the Hollerith letter need a closer look,
// every other byte is kept, upper-cased. Kept and dropped bytes go
// through the same stores, a dropped one simply not counted, so that the
// processor has no branch to mispredict on every word.
enum ByteClass : std::uint8_t { dropped = 0, kept = 1, special = 2 };

constexpr std::array<std::uint8_t, 256> kByteClass = [] {
  std::array<std::uint8_t, 256> classes{};
  classes.fill(kept);
  classes[' '] = dropped;
  classes['\t'] = dropped;
  for (const char c : {'!', '\'', '"', 'H', 'h'}) classes[static_cast<unsigned char>(c)] = special;
  return classes;
}();

constexpr std::array<char, 256> kUpper = [] {
  std::array<char, 256> upper{};
  for (int c = 0; c < 256; ++c) {
    upper[static_cast<std::size_t>(c)] =
        static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return upper;
}();

}  // namespace

void StatementBuilder::start(std::int64_t line, std::string_view columns,
                             std::int32_t first_column) {
  used_ = 0;
  lines_.clear();
  line_starts_.clear();
  statement_.unclosed_constant.reset();
  quote_ = 0;
  hollerith_left_ = 0;
  add_columns(line, columns, first_column);
}

void StatementBuilder::add_continuation(std::int64_t line, std::string_view columns,
                                        std::int32_t first_column) {
  add_columns(line, columns, first_column);
}

const Statement& StatementBuilder::finish() {
  if (quote_ != 0) statement_.unclosed_constant = quote_at_;
  statement_.text = {text_.data(), used_};
  statement_.columns = {columns_.data(), used_};
  statement_.line_starts = line_starts_;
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

void StatementBuilder::add_columns(std::int64_t line, std::string_view columns,
                                   std::int32_t first_column) {
  lines_.push_back(line);
  line_starts_.push_back(used_);

  // Room for every column, written through pointers and cut back to what
  // was kept at the end: this loop sees every byte of every statement.
  std::size_t used = used_;
  const std::size_t room = used + columns.size() + kPlainBlockSlack;
  if (text_.size() < room) {
    const std::size_t size = std::max(2 * text_.size(), room);
    text_.resize(size);
    columns_.resize(size);
  }
  char* const text = text_.data();
  std::uint8_t* const columns_of = columns_.data();
  // The state in locals: stores through `text` may alias any member.
  char quote = quote_;
  std::size_t hollerith_left = hollerith_left_;

  const std::size_t size = columns.size();
  const auto column = static_cast<std::uint32_t>(first_column);
  const auto column_of = [column](std::size_t k) { return static_cast<std::uint8_t>(column + k); };
  std::size_t k = 0;
  while (k < size) {
    if (hollerith_left > 0) {
      const std::size_t skipped = std::min(hollerith_left, size - k);
      hollerith_left -= skipped;
      k += skipped;
      continue;
    }
    if (quote != 0) {
      const std::size_t close = columns.find(quote, k);
      if (close == std::string_view::npos) break;  // still open at the end of the line
      // A doubled quote stands for one and keeps the constant open.
      if (close + 1 < size && columns[close + 1] == quote) {
        k = close + 2;
      } else {
        quote = 0;
        k = close + 1;
      }
      continue;
    }
    // The plain bytes up to the next one that needs a closer look: whole
    // blocks at a time where the processor can, then byte by byte.
    if (plain_blocks_) {
      PlainCopy copy{text, columns_of, used, column};
      k = copy_plain_blocks(columns.data(), k, size, copy);
      used = copy.used;
    }
    std::uint8_t byte_class = kept;
    for (; k < size; ++k) {
      const auto byte = static_cast<unsigned char>(columns[k]);
      byte_class = kByteClass[byte];
      if (byte_class == special) break;
      text[used] = kUpper[byte];
      columns_of[used] = column_of(k);
      used += byte_class;
    }
    if (k == size) break;
    const char c = columns[k];
    if (c == '!') break;  // the rest of the line is a comment
    if (c == '\'' || c == '"') {
      quote = c;
      quote_at_ = {line, static_cast<std::int32_t>(column + k)};
      text[used] = '\'';
      columns_of[used++] = column_of(k);
      ++k;
      continue;
    }
    // H or h: a Hollerith constant when a count stands before it.
    if (const auto start = hollerith_count_start({text, used})) {
      std::size_t count = 0;
      for (std::size_t i = *start; i < used; ++i) {
        const auto digit = static_cast<std::size_t>(text[i] - '0');
        constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max() / 10 - 9;
        count = count > kMax ? std::numeric_limits<std::size_t>::max() : count * 10 + digit;
      }
      text[*start] = '\'';  // keeps the place of the count's first digit
      used = *start + 1;
      // The count may have begun on an earlier line: this line's
      // characters, and those of any line between, now start after it.
      for (auto line_start = line_starts_.rbegin();
           line_start != line_starts_.rend() && *line_start > used; ++line_start) {
        *line_start = used;
      }
      hollerith_left = count;
    } else {
      text[used] = 'H';
      columns_of[used++] = column_of(k);
    }
    ++k;
  }
  quote_ = quote;
  hollerith_left_ = hollerith_left;
  used_ = used;
}

}  // namespace numtab::check
