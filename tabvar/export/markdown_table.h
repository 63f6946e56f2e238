// What the Markdown writers share: model texts as Markdown, and pipe
// tables whose columns line up by characters (not bytes).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tabvar {

// Characters of a UTF-8 text: bytes that do not continue a character.
std::size_t character_count(std::string_view utf8);

// A model text as Markdown: UTF-8, the characters that could start
// markup or end a cell backslash-escaped, surrounding blanks removed
// (a table cell drops them anyway).
std::string markdown_text(std::string_view latin1);

// `text` between emphasis markers; nothing when empty, as "****" would
// not be emphasis.
std::string emphasized(const std::string& text, std::string_view marker);

// A pipe table whose cells are kept end to end in one text until the
// widths of the columns are known.
class PipeTable {
 public:
  // `right_aligned[i]` for column i; the first row added is the header.
  explicit PipeTable(std::vector<bool> right_aligned)
      : right_aligned_(std::move(right_aligned)), widths_(right_aligned_.size(), 3) {}

  // A row of Markdown cells; missing cells are empty.
  void add_row(const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < widths_.size(); ++i) {
      const std::string_view cell = i < cells.size() ? std::string_view(cells[i]) : "";
      cells_ += cell;
      cell_ends_.push_back(cells_.size());
      widths_[i] = std::max(widths_[i], character_count(cell));
    }
  }

  void render(std::string& out) const {
    std::size_t start = 0;
    for (std::size_t c = 0; c < cell_ends_.size(); ++c) {
      const std::size_t column = c % widths_.size();
      const std::string_view cell(cells_.data() + start, cell_ends_[c] - start);
      start = cell_ends_[c];
      const std::size_t padding = widths_[column] - character_count(cell);
      out += column == 0 ? "| " : " ";
      if (right_aligned_[column]) out.append(padding, ' ');
      out += cell;
      if (!right_aligned_[column]) out.append(padding, ' ');
      out += " |";
      if (column + 1 < widths_.size()) continue;
      out += '\n';
      if (c + 1 == widths_.size()) write_delimiter_row(out);
    }
  }

 private:
  void write_delimiter_row(std::string& out) const {
    out += '|';
    for (std::size_t i = 0; i < widths_.size(); ++i) {
      out += right_aligned_[i] ? " " : " :";
      out.append(widths_[i] - 1, '-');
      out += right_aligned_[i] ? ": |" : " |";
    }
    out += '\n';
  }

  std::vector<bool> right_aligned_;
  std::vector<std::size_t> widths_;
  std::string cells_;
  std::vector<std::size_t> cell_ends_;  // row by row
};

}  // namespace tabvar
