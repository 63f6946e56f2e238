// A statement as the label checks read it: its initial line and
// continuation lines joined, trailing comments dropped, blanks outside
// constants dropped, letters upper-cased, and every character or
// Hollerith constant replaced by one quote, so that nothing inside a
// constant can be read as a label.
//
//   "      WRITE (6, 100) 'GO TO 10'"  -> "WRITE(6,100)'"
//   "      CALL S (2HGO, *20) ! go to" -> "CALLS(',*20)"
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numtab/check/plain_bytes.h"
#include "numtab/check/source_position.h"

namespace numtab::check {

// Views into the builder's storage, valid until its next start.
struct Statement {
  std::string_view text;
  // The column each character of text stood in (a byte: the statement
  // field ends before column 146 on any line), and, for each of `lines`,
  // the index in text of its first character; a line that kept nothing
  // starts where the next one does.
  std::span<const std::uint8_t> columns;
  std::span<const std::size_t> line_starts;
  std::span<const std::int64_t> lines;  // the statement's source lines
  // The opening quote of a character constant still open at the end.
  std::optional<SourcePosition> unclosed_constant;

  SourcePosition position(std::size_t index) const {
    if (line_starts.size() == 1) return {lines.front(), columns[index]};
    // The last line that starts at or before the character.
    const auto line = std::upper_bound(line_starts.begin(), line_starts.end(), index) - 1;
    return {lines[static_cast<std::size_t>(line - line_starts.begin())], columns[index]};
  }
};

class StatementBuilder {
 public:
  // `plain_blocks`: plain bytes are copied sixteen at a time
  // (plain_bytes.h) where the processor can; false keeps to the byte
  // loop, which gives the same statement (tests compare the two).
  explicit StatementBuilder(bool plain_blocks = plain_blocks_available())
      : plain_blocks_(plain_blocks) {}

  // `columns` are the statement field of the initial line `line`, which
  // starts in column `first_column` (7, or earlier on a tab-format line).
  void start(std::int64_t line, std::string_view columns, std::int32_t first_column);
  // The statement field of a continuation line.
  void add_continuation(std::int64_t line, std::string_view columns, std::int32_t first_column);
  // The statement so far; valid until the next start.
  const Statement& finish();

 private:
  void add_columns(std::int64_t line, std::string_view columns, std::int32_t first_column);
  // Whether the digits that end the text are a Hollerith count: they
  // follow a delimiter, not a name or a keyword.
  static std::optional<std::size_t> hollerith_count_start(std::string_view text);

  Statement statement_;
  bool plain_blocks_;
  // Storage of the statement's text and columns, grown and never shrunk
  // so that a line costs no allocation: `used_` of it is the statement.
  std::vector<char> text_;
  std::vector<std::uint8_t> columns_;
  std::vector<std::size_t> line_starts_;
  std::vector<std::int64_t> lines_;
  std::size_t used_ = 0;
  char quote_ = 0;  // the quote of the open character constant, or 0
  SourcePosition quote_at_;
  std::size_t hollerith_left_ = 0;  // characters of a Hollerith constant still to skip
};

}  // namespace numtab::check
