// The summary table as a self-contained HTML page, in the frame of the
// full page (html_page.h): the --title as heading; a figure holding the
// table and, as its caption, the notes; then the coefficient plot.
//
// The table's head has a row of group headers spanning their columns
// (when there are groups) above the column titles; each section is a
// <tbody> headed by its title; a coefficient's value and marks fill one
// row and its statistic the row under it; the footer rows are the
// <tfoot>. Values, statistics and footer numbers line up on the decimal
// mark down each column (html_cells.h), the marks after the number.
#include <string>

#include "tabvar/export/export.h"
#include "tabvar/export/html_cells.h"
#include "tabvar/export/html_page.h"
#include "tabvar/export/markup_escape.h"
#include "tabvar/model/summary_table.h"

namespace tabvar {

namespace {

void append_text(std::string& html, std::string_view latin1) {
  html += markup_from_latin1(latin1);
}

// A row of group headers, each over the columns it spans; columns outside
// every group have an empty cell.
void append_group_row(std::string& html, const SummaryTable& summary) {
  html += "<tr class=\"groups\"><td></td>";
  int column = 1;
  for (const ColumnGroup& group : summary.groups) {
    for (; column < group.first; ++column) html += "<td></td>";
    html += "<th class=\"group\" colspan=\"" + std::to_string(group.last - group.first + 1) + "\">";
    append_text(html, group.title);
    html += "</th>";
    column = group.last + 1;
  }
  for (; column <= summary.column_count(); ++column) html += "<td></td>";
  html += "</tr>\n";
}

void append_head(std::string& html, const SummaryTable& summary) {
  html += "<thead>\n";
  if (!summary.groups.empty()) append_group_row(html, summary);
  html += "<tr><td></td>";
  for (const std::string& title : summary.column_titles) {
    html += "<th scope=\"col\">";
    append_text(html, title);
    html += "</th>";
  }
  html += "</tr>\n</thead>\n";
}

void append_number_cell(std::string& html, std::string_view text, std::string_view marks,
                        DecimalMark mark, NumberColumns& columns) {
  html += "<td>";
  if (!text.empty()) {
    const CellText cell(text, mark);
    columns.add(cell, marks.size());
    append_aligned(html, cell, marks);
  }
  html += "</td>";
}

// The estimate's row, and under it the row of its statistics when some
// variant has one.
void append_estimate_rows(std::string& html, const SummaryRow& row, const SummaryTable& summary,
                          NumberColumns& columns) {
  const DecimalMark mark = summary.numbers.mark;
  std::string statistics;
  bool any_statistic = false;
  html += "<tr><th scope=\"row\">";
  append_text(html, row.label);
  html += "</th>";
  for (const SummaryEstimate& estimate : row.estimates) {
    const EstimateTexts texts = estimate_texts(estimate, summary);
    append_number_cell(html, texts.value, texts.marks, mark, columns);
    append_number_cell(statistics, texts.statistic, {}, mark, columns);
    any_statistic = any_statistic || !texts.statistic.empty();
  }
  html += "</tr>\n";
  if (any_statistic) html += "<tr class=\"statistic\"><td></td>" + statistics + "</tr>\n";
}

void append_section(std::string& html, const SummarySection& section, const SummaryTable& summary,
                    NumberColumns& columns) {
  html += "<tbody>\n";
  if (!section.title.empty()) {
    html += "<tr class=\"section\"><th scope=\"rowgroup\" colspan=\"" +
            std::to_string(summary.column_count() + 1) + "\">";
    append_text(html, section.title);
    html += "</th></tr>\n";
  }
  for (const SummaryRow& row : section.rows) append_estimate_rows(html, row, summary, columns);
  html += "</tbody>\n";
}

void append_footer(std::string& html, const SummaryTable& summary, NumberColumns& columns) {
  html += "<tfoot>\n";
  for (const SummaryFooterRow& row : summary.footer) {
    html += "<tr><th scope=\"row\">";
    append_text(html, row.label);
    html += "</th>";
    for (const ModelCell& cell : row.cells) {
      append_number_cell(html, footer_text(cell, summary), {}, summary.numbers.mark, columns);
    }
    html += "</tr>\n";
  }
  html += "</tfoot>\n";
}

}  // namespace

std::string render_html_summary(const SummaryTable& summary, const ReportModel& model,
                                const ExportOptions& /*options*/) {
  // The rows first: the table's start tag carries the widths of its boxes.
  NumberColumns columns;
  std::string rows;
  for (const SummarySection& section : summary.sections) {
    append_section(rows, section, summary, columns);
  }
  if (!summary.footer.empty()) append_footer(rows, summary, columns);

  std::string html;
  append_page_start(html, model, summary.title);
  html +=
      "<figure class=\"summary\">\n<table class=\"summary\"" + columns.style_attribute() + ">\n";
  append_head(html, summary);
  if (summary.sections.empty() && summary.footer.empty()) html += "<tbody></tbody>\n";
  html += rows;
  html += "</table>\n";
  if (!summary.notes.empty()) {
    html += "<figcaption>\n";
    for (const std::string& note : summary.notes) append_note(html, note);
    html += "</figcaption>\n";
  }
  html += "</figure>\n";
  if (!model.list_only) append_plot_figure(html, model, summary.numbers.mark);
  append_page_end(html);
  return html;
}

}  // namespace tabvar
