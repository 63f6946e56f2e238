// The summary table as LaTeX for a paper. Booktabs rules: \toprule, the
// groups' spanning titles each with a \cmidrule under it, the column
// titles, \midrule, the sections (a title in italics across the row, then
// each estimate's value with its marks as a superscript and, on the line
// under it, its statistic), \midrule, the footer rows, their numbers
// centred (counts and statistics of a different kind, not aligned with
// the coefficients), \bottomrule, then the notes.
//
// Numbers line up on their decimal mark in dcolumn columns (see
// latex_columns.h), the marks after the digits; what is not a number (an
// interval, "(fixed)", a column title) is centred over its column. The
// labels' column takes the width the numbers leave and breaks long labels
// into lines.
//
// Its size and frame come from latex_summary_layout.h. A table that fits
// the page is a tabularx as wide as the line in a threeparttable, whose
// notes below keep the table's width; with --caption or --latex-label in
// a table float, the caption and label above the table, otherwise a
// fragment for the user's own float. A longer one is a longtable (a float
// cannot break across pages): caption and label in its first head, the
// column titles repeated under a "(continued)" line on the next pages, an
// estimate kept on the page of its statistic, the notes in its last foot.
// A table too wide for an upright page is a longtable on turned pages
// (pdflscape's landscape environment).
//
// --title: a bold line above the table. --standalone: an article
// document around it (see standalone_page).
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tabvar/export/export.h"
#include "tabvar/export/latex_columns.h"
#include "tabvar/export/latex_document.h"
#include "tabvar/export/latex_summary_layout.h"
#include "tabvar/export/latex_text.h"
#include "tabvar/model/summary_table.h"

namespace tabvar {

namespace {

// The standalone page of a float: A4 up to six columns; beyond, A3,
// turned beyond twelve. A longtable's: A4, turned when the table is.
constexpr int kMaxA4Columns = 6;
constexpr int kMaxA3PortraitColumns = 12;

std::vector<std::string_view> summary_packages(const SummaryLayout& layout, bool standalone) {
  if (!layout.longtable) return {"booktabs", "dcolumn", "tabularx", "threeparttable"};
  std::vector<std::string_view> packages = {"booktabs", "dcolumn", "longtable", "array"};
  // The standalone page is turned whole.
  if (layout.landscape && !standalone) packages.push_back("pdflscape");
  return packages;
}

std::string_view standalone_page(const SummaryLayout& layout, int columns) {
  if (layout.longtable) {
    return layout.landscape ? "a4paper,landscape,margin=2cm" : "a4paper,margin=2cm";
  }
  if (columns <= kMaxA4Columns) return "a4paper,margin=2cm";
  if (columns <= kMaxA3PortraitColumns) return "a3paper,margin=2cm";
  return "a3paper,landscape,margin=2cm";
}

std::string_view continued_text(Language language) {
  return language == Language::french ? "(suite)" : "(continued)";
}

bool shown_in_column(Statistic statistic) {
  return statistic == Statistic::t || statistic == Statistic::se || statistic == Statistic::p;
}

// Each value column's alignment, counted from every number it will hold,
// and its width, from the words centred over it too.
std::vector<DecimalColumn> value_columns(const SummaryTable& summary, int star_tenths) {
  std::vector<DecimalColumn> columns(static_cast<std::size_t>(summary.column_count()),
                                     DecimalColumn(summary.numbers.mark, star_tenths));
  for (std::size_t j = 0; j < columns.size(); ++j) {
    columns[j].add_spanning_width(estimated_text_width(summary.column_titles[j]));
  }
  for (const SummarySection& section : summary.sections) {
    for (const SummaryRow& row : section.rows) {
      for (std::size_t j = 0; j < row.estimates.size() && j < columns.size(); ++j) {
        const SummaryEstimate& estimate = row.estimates[j];
        const EstimateTexts texts = estimate_texts(estimate, summary);
        columns[j].add_number(texts.value, texts.marks.size());
        if (texts.statistic.empty()) continue;
        if (estimate.kind == SummaryEstimate::Kind::estimated &&
            shown_in_column(summary.statistic)) {
          columns[j].add_number(texts.statistic);
        } else {
          columns[j].add_spanning_width(estimated_text_width(texts.statistic));
        }
      }
    }
  }
  for (const SummaryFooterRow& row : summary.footer) {
    for (std::size_t j = 0; j < row.cells.size() && j < columns.size(); ++j) {
      columns[j].add_spanning_width(estimated_text_width(footer_text(row.cells[j], summary)));
    }
  }
  // A group's title wider than its columns widens the last of them.
  for (const ColumnGroup& group : summary.groups) {
    const auto first = static_cast<std::size_t>(group.first - 1);
    const auto last = static_cast<std::size_t>(group.last - 1);
    if (last >= columns.size() || first > last) continue;
    double width = 0.0;
    for (std::size_t j = first; j <= last; ++j) width += columns[j].estimated_width();
    const double excess = estimated_text_width(group.title) - width;
    if (excess > 0.0) {
      columns[last].add_spanning_width(columns[last].estimated_width() + excess);
    }
  }
  return columns;
}

// A tenth of an em more a column: Latin Modern's smallest sizes draw a
// digit a little wider than half an em.
double values_ems(const std::vector<DecimalColumn>& columns) {
  constexpr double kSlackEms = 0.1;
  double ems = 0.0;
  for (const DecimalColumn& column : columns) ems += column.estimated_width() + kSlackEms;
  return ems;
}

std::string ems_text(double ems) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", ems);
  return buffer;
}

class LatexSummaryWriter {
 public:
  LatexSummaryWriter(std::string& out, const SummaryTable& summary,
                     std::vector<DecimalColumn> columns, const SummaryLayout& layout)
      : out_(out), summary_(summary), columns_(std::move(columns)), layout_(layout) {}

  // The threeparttable: the table, then its notes.
  void write_float() {
    out_ += "\\begin{threeparttable}\n";
    write_size();
    out_ += "\\begin{tabularx}{\\linewidth}{@{}>{\\raggedright\\arraybackslash}X";
    for (const DecimalColumn& column : columns_) out_ += column.column_type();
    out_ += "@{}}\n\\toprule\n";
    write_header({});
    out_ += "\\midrule\n";
    write_body();
    out_ += "\\bottomrule\n\\end{tabularx}\n";
    write_tablenotes();
    out_ += "\\end{threeparttable}\n";
  }

  // The longtable: its first head (caption and label, title, column
  // titles), the head of the next pages, the feet, the rows.
  void write_longtable(const std::string& caption, const std::string& label) {
    out_ += layout_.landscape ? "\\begin{landscape}\n" : "\\begingroup\n";
    write_size();
    out_ += "\\setlength{\\LTleft}{0pt}\\setlength{\\LTright}{\\fill}\n";
    out_ += "\\begin{longtable}{@{}>{\\raggedright\\arraybackslash}p{\\dimexpr\\linewidth-" +
            ems_text(values_ems(columns_)) + "em-" + std::to_string(2 * columns_.size()) +
            "\\tabcolsep\\relax}";
    for (const DecimalColumn& column : columns_) out_ += column.column_type();
    out_ += "@{}}\n";
    if (!caption.empty()) out_ += caption + " \\\\\n";
    if (!summary_.title.empty()) {
      out_ += spanning_paragraph("\\normalsize\\textbf{" + latex_text(summary_.title) + "}");
      out_ += "\\addlinespace[\\medskipamount]\n";
    }
    out_ += "\\toprule\n";
    // A label without a caption: the longtable has stepped the counter.
    write_header(caption.empty() && !label.empty() ? "\\label{" + label + "}" : "");
    out_ += "\\midrule\n\\endfirsthead\n";
    out_ += "\\multicolumn{" + std::to_string(table_columns()) + "}{@{}l}{\\textit{" +
            latex_text(continued_text(summary_.language)) + "}}";
    end_row();
    out_ += "\\toprule\n";
    write_header({});
    out_ += "\\midrule\n\\endhead\n\\bottomrule\n\\endfoot\n\\bottomrule\n";
    if (!summary_.notes.empty()) {
      std::string notes = "\\footnotesize\\raggedright ";
      for (const std::string& note : summary_.notes) {
        if (&note != &summary_.notes.front()) notes += "\\par ";
        notes += latex_text(note);
      }
      out_ += "\\addlinespace\n" + spanning_paragraph(notes);
    }
    out_ += "\\endlastfoot\n";
    write_body();
    out_ += "\\end{longtable}\n";
    out_ += layout_.landscape ? "\\end{landscape}\n" : "\\endgroup\n";
    // A longtable steps the table counter even without a caption.
    if (caption.empty() && label.empty()) out_ += "\\addtocounter{table}{-1}\n";
  }

 private:
  std::string& out_;
  const SummaryTable& summary_;
  std::vector<DecimalColumn> columns_;
  SummaryLayout layout_;

  int table_columns() const { return summary_.column_count() + 1; }

  void end_row() { out_ += " \\\\\n"; }

  // In a longtable, no page break after this row.
  void end_row_kept_with_next() { out_ += layout_.longtable ? " \\\\*\n" : " \\\\\n"; }

  void write_size() {
    out_ += font_size_command(layout_.size);
    out_ += "\n\\setlength{\\tabcolsep}{" + std::to_string(layout_.column_sep_pt) + "pt}\n";
  }

  // A row across the table whose text breaks into lines as wide as the
  // line: a box of no width, so that it does not widen the last column
  // (the table is at most as wide as the line, and starts at its left).
  std::string spanning_paragraph(const std::string& latex) const {
    return "\\multicolumn{" + std::to_string(table_columns()) +
           "}{@{}l@{}}{\\makebox[0pt][l]{\\parbox[t]{\\linewidth}{" + latex + "}}} \\\\\n";
  }

  void write_header(const std::string& first_cell) {
    if (!summary_.groups.empty()) {
      out_ += first_cell;
      int next = 1;  // the next value column without a title, 1-based
      for (const ColumnGroup& group : summary_.groups) {
        for (; next < group.first; ++next) out_ += " &";
        out_ += " & \\multicolumn{" + std::to_string(group.last - group.first + 1) + "}{c}{" +
                latex_text(group.title) + "}";
        next = group.last + 1;
      }
      end_row_kept_with_next();
      for (const ColumnGroup& group : summary_.groups) {
        out_ += "\\cmidrule(lr){" + std::to_string(group.first + 1) + "-" +
                std::to_string(group.last + 1) + "}";
      }
      out_ += '\n';
    } else {
      out_ += first_cell;
    }
    for (const std::string& title : summary_.column_titles) {
      out_ += " & " + centred_cell(latex_text(title));
    }
    end_row();
  }

  void write_body() {
    for (const SummarySection& section : summary_.sections) write_section(section);
    if (!summary_.footer.empty()) {
      out_ += "\\midrule\n";
      for (const SummaryFooterRow& row : summary_.footer) write_footer_row(row);
    }
  }

  void write_section(const SummarySection& section) {
    if (!section.title.empty()) {
      out_ += "\\multicolumn{" + std::to_string(table_columns()) + "}{@{}l}{\\textit{" +
              latex_text(section.title) + "}}";
      end_row_kept_with_next();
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
    if (!any_statistic) {
      end_row();
      return;
    }
    end_row_kept_with_next();
    out_ += statistics;
    end_row();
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

  void write_tablenotes() {
    if (summary_.notes.empty()) return;
    out_ += "\\begin{tablenotes}[flushleft]\n\\footnotesize\n";
    for (const std::string& note : summary_.notes) out_ += "\\item[] " + latex_text(note) + "\n";
    out_ += "\\end{tablenotes}\n";
  }
};

void append_float(std::string& out, LatexSummaryWriter& writer, const SummaryTable& summary,
                  const ExportOptions& options) {
  const std::string caption = caption_and_label(options.caption, options.latex_label);
  if (!caption.empty()) out += "\\begin{table}[htbp]\n\\centering\n" + caption + "\n";
  if (!summary.title.empty()) out += "\\textbf{" + latex_text(summary.title) + "}\\par\\medskip\n";
  out += "\\noindent\n";
  writer.write_float();
  if (!caption.empty()) out += "\\end{table}\n";
}

}  // namespace

std::string render_latex_summary(const SummaryTable& summary, const ExportOptions& options) {
  constexpr int kStarTenths = 8;
  constexpr int kTinyStarTenths = 12;
  std::vector<DecimalColumn> columns = value_columns(summary, kStarTenths);
  std::vector<DecimalColumn> tiny_columns = value_columns(summary, kTinyStarTenths);
  const SummaryLayout layout = summary_layout(
      summary, {values_ems(columns), options.caption, summary.title, values_ems(tiny_columns)});
  if (layout.size == LatexFontSize::tiny) columns = std::move(tiny_columns);
  SummaryLayout written = layout;
  // The standalone page is turned whole.
  if (options.standalone) written.landscape = false;
  std::string out;
  if (options.standalone) {
    append_standalone_preamble(out, summary_packages(layout, true),
                               standalone_page(layout, summary.column_count()));
  } else {
    append_package_comment(out, "Summary table", summary_packages(layout, false));
  }
  LatexSummaryWriter writer(out, summary, std::move(columns), written);
  if (layout.longtable) {
    writer.write_longtable(options.caption.empty()
                               ? std::string()
                               : caption_and_label(options.caption, options.latex_label),
                           latex_label_key(options.latex_label));
  } else {
    append_float(out, writer, summary, options);
  }
  if (options.standalone) out += "\\end{document}\n";
  return out;
}

}  // namespace tabvar
