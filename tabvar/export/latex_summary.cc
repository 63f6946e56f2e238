// The summary table as LaTeX for a paper: a tabularx as wide as the line
// in a threeparttable, whose notes below keep the table's width. Booktabs
// rules: \toprule, the groups' spanning titles each with a \cmidrule under
// it, the column titles, \midrule, the sections (a title in italics
// across the row, then each estimate's value with its marks as a
// superscript and, on the line under it, its statistic), \midrule, the
// footer rows, their numbers centred (counts and statistics of a
// different kind, not aligned with the coefficients), \bottomrule.
//
// Numbers line up on their decimal mark in dcolumn columns (see
// latex_columns.h), the marks after the digits; what is not a number (an
// interval, "(fixed)", a column title) is centred over its column. The
// labels' column takes the width the numbers leave and breaks long labels
// into lines.
//
// --caption or --latex-label: the whole in a table float, the caption and
// label above the table. Otherwise a fragment for the user's own float.
// --title: a bold line above the table. --standalone: an article
// document around it (see standalone_page).
#include <string>
#include <vector>

#include "tabvar/export/export.h"
#include "tabvar/export/latex_columns.h"
#include "tabvar/export/latex_document.h"
#include "tabvar/export/latex_text.h"
#include "tabvar/model/summary_table.h"

namespace tabvar {

namespace {

// The standalone page: A4 up to six columns; beyond, A3 (a threeparttable
// cannot break across pages, and a summary of many models is as long as
// it is wide), turned beyond twelve.
constexpr int kMaxA4Columns = 6;
constexpr int kMaxA3PortraitColumns = 12;
constexpr int kMaxSmallColumns = 3;  // \small up to this; \footnotesize beyond
constexpr int kMaxSmallLines = 40;   // ... and up to this many lines

const std::vector<std::string_view>& summary_packages() {
  static const std::vector<std::string_view> kPackages = {"booktabs", "dcolumn", "tabularx",
                                                          "threeparttable"};
  return kPackages;
}

std::string_view standalone_page(int columns) {
  if (columns <= kMaxA4Columns) return "a4paper,margin=2cm";
  if (columns <= kMaxA3PortraitColumns) return "a3paper,margin=2cm";
  return "a3paper,landscape,margin=2cm";
}

bool shown_in_column(Statistic statistic) {
  return statistic == Statistic::t || statistic == Statistic::se || statistic == Statistic::p;
}

// Each value column's alignment, counted from every number it will hold.
std::vector<DecimalColumn> value_columns(const SummaryTable& summary) {
  std::vector<DecimalColumn> columns(static_cast<std::size_t>(summary.column_count()),
                                     DecimalColumn(summary.numbers.mark));
  for (const SummarySection& section : summary.sections) {
    for (const SummaryRow& row : section.rows) {
      for (std::size_t j = 0; j < row.estimates.size() && j < columns.size(); ++j) {
        const SummaryEstimate& estimate = row.estimates[j];
        const EstimateTexts texts = estimate_texts(estimate, summary);
        columns[j].add_number(texts.value, texts.marks.size());
        if (estimate.kind == SummaryEstimate::Kind::estimated &&
            shown_in_column(summary.statistic)) {
          columns[j].add_number(texts.statistic);
        }
      }
    }
  }
  for (const SummaryFooterRow& row : summary.footer) {
    for (std::size_t j = 0; j < row.cells.size() && j < columns.size(); ++j) {
      columns[j].add_spanning_width(estimated_text_width(footer_text(row.cells[j], summary)));
    }
  }
  return columns;
}

int line_count(const SummaryTable& summary) {
  int lines = 1 + (summary.groups.empty() ? 0 : 1) + static_cast<int>(summary.footer.size());
  const int per_row = summary.statistic == Statistic::none ? 1 : 2;
  for (const SummarySection& section : summary.sections) {
    lines += (section.title.empty() ? 0 : 1) + per_row * static_cast<int>(section.rows.size());
  }
  return lines;
}

class SummaryWriter {
 public:
  SummaryWriter(std::string& out, const SummaryTable& summary)
      : out_(out), summary_(summary), columns_(value_columns(summary)) {}

  void write() {
    out_ += "\\begin{threeparttable}\n";
    const bool small =
        summary_.column_count() <= kMaxSmallColumns && line_count(summary_) <= kMaxSmallLines;
    out_ += small ? "\\small\n" : "\\footnotesize\n";
    out_ += "\\setlength{\\tabcolsep}{4pt}\n";
    out_ += "\\begin{tabularx}{\\linewidth}{@{}>{\\raggedright\\arraybackslash}X";
    for (const DecimalColumn& column : columns_) out_ += column.column_type();
    out_ += "@{}}\n\\toprule\n";
    write_header();
    out_ += "\\midrule\n";
    for (const SummarySection& section : summary_.sections) write_section(section);
    if (!summary_.footer.empty()) {
      out_ += "\\midrule\n";
      for (const SummaryFooterRow& row : summary_.footer) write_footer_row(row);
    }
    out_ += "\\bottomrule\n\\end{tabularx}\n";
    write_notes();
    out_ += "\\end{threeparttable}\n";
  }

 private:
  std::string& out_;
  const SummaryTable& summary_;
  std::vector<DecimalColumn> columns_;

  int table_columns() const { return summary_.column_count() + 1; }

  void end_row() { out_ += " \\\\\n"; }

  void write_header() {
    if (!summary_.groups.empty()) {
      int next = 1;  // the next value column without a title, 1-based
      for (const ColumnGroup& group : summary_.groups) {
        for (; next < group.first; ++next) out_ += " &";
        out_ += " & \\multicolumn{" + std::to_string(group.last - group.first + 1) + "}{c}{" +
                latex_text(group.title) + "}";
        next = group.last + 1;
      }
      end_row();
      for (const ColumnGroup& group : summary_.groups) {
        out_ += "\\cmidrule(lr){" + std::to_string(group.first + 1) + "-" +
                std::to_string(group.last + 1) + "}";
      }
      out_ += '\n';
    }
    for (const std::string& title : summary_.column_titles) {
      out_ += " & " + centred_cell(latex_text(title));
    }
    end_row();
  }

  void write_section(const SummarySection& section) {
    if (!section.title.empty()) {
      out_ += "\\multicolumn{" + std::to_string(table_columns()) + "}{@{}l}{\\textit{" +
              latex_text(section.title) + "}}";
      end_row();
    }
    for (const SummaryRow& row : section.rows) write_estimate_rows(row);
  }

  void write_estimate_rows(const SummaryRow& row) {
    std::string statistics;
    bool any_statistic = false;
    append_label(row.label);
    for (std::size_t j = 0; j < row.estimates.size() && j < columns_.size(); ++j) {
      const SummaryEstimate& estimate = row.estimates[j];
      const EstimateTexts texts = estimate_texts(estimate, summary_);
      out_ += " &";
      if (!texts.value.empty()) out_ += ' ';
      columns_[j].append_cell(out_, texts.value, texts.marks.size());
      statistics += " &";
      if (texts.statistic.empty()) continue;
      any_statistic = true;
      statistics += ' ';
      if (estimate.kind == SummaryEstimate::Kind::fixed) {
        statistics += centred_cell(latex_text(texts.statistic));
      } else if (shown_in_column(summary_.statistic)) {
        columns_[j].append_cell(statistics, texts.statistic);
      } else {
        std::string interval = "$";
        append_latex_math(interval, texts.statistic);
        statistics += centred_cell(interval + "$");
      }
    }
    end_row();
    if (any_statistic) {
      out_ += statistics;
      end_row();
    }
  }

  void write_footer_row(const SummaryFooterRow& row) {
    append_label(row.label);
    for (std::size_t j = 0; j < row.cells.size() && j < columns_.size(); ++j) {
      const std::string text = footer_text(row.cells[j], summary_);
      out_ += " &";
      if (text.empty()) continue;
      std::string number = "$";
      append_latex_math(number, text);
      out_ += " " + centred_cell(number + "$");
    }
    end_row();
  }

  // A row's first cell. A leading [ or * would be read as an argument of
  // the \\ that ends the row above.
  void append_label(std::string_view label) {
    const std::string text = latex_text(label);
    if (!text.empty() && (text[0] == '[' || text[0] == '*')) out_ += "{}";
    out_ += text;
  }

  void write_notes() {
    if (summary_.notes.empty()) return;
    out_ += "\\begin{tablenotes}[flushleft]\n\\footnotesize\n";
    for (const std::string& note : summary_.notes) out_ += "\\item[] " + latex_text(note) + "\n";
    out_ += "\\end{tablenotes}\n";
  }
};

void append_table(std::string& out, const SummaryTable& summary, const ExportOptions& options) {
  const std::string caption = caption_and_label(options.caption, options.latex_label);
  if (!caption.empty()) out += "\\begin{table}[htbp]\n\\centering\n" + caption + "\n";
  if (!summary.title.empty()) out += "\\textbf{" + latex_text(summary.title) + "}\\par\\medskip\n";
  out += "\\noindent\n";
  SummaryWriter(out, summary).write();
  if (!caption.empty()) out += "\\end{table}\n";
}

}  // namespace

std::string render_latex_summary(const SummaryTable& summary, const ExportOptions& options) {
  std::string out;
  if (options.standalone) {
    append_standalone_preamble(out, summary_packages(), standalone_page(summary.column_count()));
  } else {
    append_package_comment(out, "Summary table", summary_packages());
  }
  append_table(out, summary, options);
  if (options.standalone) out += "\\end{document}\n";
  return out;
}

}  // namespace tabvar
