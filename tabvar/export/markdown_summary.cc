// The summary table as Markdown: one pipe table, the column titles in
// its header; when there are groups, a first row with each group's title
// in bold over its first column (pipe tables cannot span columns); a
// section's title as a bold row; each coefficient's value and marks on
// its row, its statistic on the row under it; the footer rows; then the
// notes, a paragraph each. Marks are escaped stars ("0.0832\*\*\*").
#include <string>
#include <vector>

#include "tabvar/export/export.h"
#include "tabvar/export/markdown_table.h"
#include "tabvar/model/summary_table.h"

namespace tabvar {

namespace {

std::vector<bool> alignment(int columns) {
  std::vector<bool> right_aligned(static_cast<std::size_t>(columns) + 1, true);
  right_aligned[0] = false;
  return right_aligned;
}

void add_estimate_rows(PipeTable& table, const SummaryRow& row, const SummaryTable& summary) {
  std::vector<std::string> values = {markdown_text(row.label)};
  std::vector<std::string> statistics = {""};
  bool any_statistic = false;
  for (const SummaryEstimate& estimate : row.estimates) {
    const EstimateTexts texts = estimate_texts(estimate, summary);
    values.push_back(markdown_text(texts.value + texts.marks));
    statistics.push_back(markdown_text(texts.statistic));
    any_statistic = any_statistic || !texts.statistic.empty();
  }
  table.add_row(values);
  if (any_statistic) table.add_row(statistics);
}

}  // namespace

std::string render_markdown_summary(const SummaryTable& summary, const ExportOptions&) {
  PipeTable table(alignment(summary.column_count()));
  std::vector<std::string> header = {""};
  for (const std::string& title : summary.column_titles) header.push_back(markdown_text(title));
  table.add_row(header);
  if (!summary.groups.empty()) {
    std::vector<std::string> groups(header.size());
    for (const ColumnGroup& group : summary.groups) {
      groups[static_cast<std::size_t>(group.first)] = emphasized(markdown_text(group.title), "**");
    }
    table.add_row(groups);
  }
  for (const SummarySection& section : summary.sections) {
    if (!section.title.empty()) table.add_row({emphasized(markdown_text(section.title), "**")});
    for (const SummaryRow& row : section.rows) add_estimate_rows(table, row, summary);
  }
  for (const SummaryFooterRow& row : summary.footer) {
    std::vector<std::string> cells = {markdown_text(row.label)};
    for (const ModelCell& cell : row.cells) cells.push_back(footer_text(cell, summary));
    table.add_row(cells);
  }
  std::string out;
  if (!summary.title.empty()) out += "# " + markdown_text(summary.title) + "\n\n";
  table.render(out);
  for (const std::string& note : summary.notes) out += "\n" + markdown_text(note) + "\n";
  return out;
}

}  // namespace tabvar
