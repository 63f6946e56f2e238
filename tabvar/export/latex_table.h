// The rows of one LaTeX table (tabular or longtable) with booktabs rules,
// appended to an output string. A row's cells are written by functions
// that append their text; an empty cell appends nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tabvar {

class LatexTable {
 public:
  enum class Kind : bool { tabular, longtable };

  // `column_format` between @{} and @{}; `columns` cells a row. A row
  // across every column (spanning_row) is set in `spanning_format`.
  LatexTable(std::string& out, Kind kind, std::string_view column_format, std::size_t columns,
             std::string spanning_format = "@{}l@{}");

  // Rows before the \toprule: a longtable's caption.
  void caption_row(const std::string& caption);

  template <typename Write>
  void start_row(Write&& write) {
    top();
    const std::size_t start = out_.size();
    write(out_);
    // After the row above's \\, a leading [ or * would be read as its argument.
    if (out_.size() > start && (out_[start] == '[' || out_[start] == '*')) {
      out_.insert(start, "{}");
    }
    row_empty_ = out_.size() == start;
    cells_ = 1;
  }

  template <typename Write>
  void cell(Write&& write) {
    out_ += row_empty_ ? "& " : " & ";
    row_empty_ = false;
    const std::size_t start = out_.size();
    write(out_);
    if (out_.size() == start) out_.pop_back();  // no blank before nothing
    ++cells_;
  }

  // Ends the row, its missing cells empty.
  void end_row();

  void row(const std::vector<std::string>& cells);

  // A text across every column: a title, a heading.
  void spanning_row(std::string_view text);

  void rule(std::string_view command);

  // The end of the header: a longtable repeats `repeated` on its next pages.
  void end_header(const std::vector<std::string>& repeated);

  void finish();

 private:
  std::string& out_;
  Kind kind_;
  std::size_t columns_;
  std::string spanning_format_;
  bool topped_ = false;    // \toprule written
  std::size_t cells_ = 0;  // of the row being written
  bool row_empty_ = true;  // nothing written in it yet

  void top();
};

}  // namespace tabvar
