/*
 * Writes one LaTeX tabular or longtable into a string owned by the caller, which must outlive the
 * table. The constructor opens the environment, rows and rules follow, and finish closes it. The
 * first row or rule writes \toprule once, so a longtable's caption_row has to come before any of
 * them. end_header marks the end of the head and, for a longtable, adds the head repeated on later
 * pages and the feet.
 */
#include "tabvar/export/latex_table.h"

namespace tabvar {

LatexTable::LatexTable(std::string& out, Kind kind, std::string_view column_format,
                       std::size_t columns, std::string spanning_format)
    : out_(out), kind_(kind), columns_(columns), spanning_format_(std::move(spanning_format)) {
  // The @{} on both sides drop the padding outside the first and last columns.
  out_ += kind == Kind::longtable ? "\\begin{longtable}{@{}" : "\\begin{tabular}{@{}";
  out_ += column_format;
  out_ += "@{}}\n";
}

void LatexTable::top() {
  // topped_ makes \toprule appear once, whichever of row, rule or spanning_row comes first.
  if (topped_) return;
  topped_ = true;
  out_ += "\\toprule\n";
}

void LatexTable::caption_row(const std::string& caption) {
  // Once \toprule is out, a caption would fall inside the ruled table, so it is ignored then.
  if (caption.empty() || topped_) return;
  out_ += caption;
  out_ += " \\\\\n";
}

void LatexTable::end_row() {
  while (cells_ < columns_) cell([](std::string&) {});
  out_ += " \\\\\n";
}

void LatexTable::row(const std::vector<std::string>& cells) {
  const auto text = [](const std::string& cell) {
    return [&cell](std::string& out) { out += cell; };
  };
  // An empty vector still gives a full row of empty cells.
  start_row(text(cells.empty() ? std::string() : cells[0]));
  for (std::size_t i = 1; i < cells.size(); ++i) cell(text(cells[i]));
  end_row();
}

void LatexTable::spanning_row(std::string_view text) {
  top();
  out_ += "\\multicolumn{" + std::to_string(columns_) + "}{" + spanning_format_ + "}{";
  out_ += text;
  out_ += "} \\\\\n";
}

void LatexTable::rule(std::string_view command) {
  top();
  out_ += command;
  out_ += '\n';
}

void LatexTable::end_header(const std::vector<std::string>& repeated) {
  rule("\\midrule");
  if (kind_ == Kind::tabular) return;
  // Order of a longtable's parts: the first head ends here; then the head for later pages
  // (\toprule, repeated row, \midrule); the foot of every page but the last; and the \bottomrule
  // foot of the last page.
  rule("\\endfirsthead");
  rule("\\toprule");
  row(repeated);
  rule("\\midrule");
  rule("\\endhead");
  rule("\\midrule");
  rule("\\endfoot");
  rule("\\bottomrule");
  rule("\\endlastfoot");
}

void LatexTable::finish() {
  // A longtable already ends with \bottomrule through \endlastfoot.
  if (kind_ == Kind::tabular) rule("\\bottomrule");
  out_ += kind_ == Kind::longtable ? "\\end{longtable}\n" : "\\end{tabular}\n";
}

}  // namespace tabvar
