// The summary table as a Word document: --title as a heading, one table,
// then the notes, a paragraph each. The header names the columns, under
// the groups' titles spanning their columns with a rule under each; the
// header repeats on every page. A section's title is a row across the
// table; each estimate's value and marks are on its row, its statistic
// on the row under it (kept on the same page); the footer rows follow a
// rule. Numbers line up on their decimal mark; intervals and words are
// right-aligned. More than five columns turn the page to landscape.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tabvar/export/docx_package.h"
#include "tabvar/export/docx_table.h"
#include "tabvar/export/docx_xml.h"
#include "tabvar/export/export.h"
#include "tabvar/model/summary_table.h"

namespace tabvar {

namespace {

constexpr int kLandscapeAbove = 5;

DocxCell centred(std::string_view latin1) {
  DocxCell cell;
  cell.xml = xml_text(latin1);
  cell.alignment = CellAlignment::centre;
  return cell;
}

// Each group's title over its columns, a rule under it; groups that do
// not fit in order between the first column and the last are left out.
DocxRow group_row(const SummaryTable& summary) {
  DocxRow row;
  row.header = true;
  row.cells.emplace_back();  // over the labels
  int next = 1;              // the first column no group covers yet
  for (const ColumnGroup& group : summary.groups) {
    if (group.first < next || group.last < group.first || group.last > summary.column_count()) {
      continue;
    }
    for (; next < group.first; ++next) row.cells.emplace_back();
    DocxCell cell = centred(group.title);
    cell.span = group.last - group.first + 1;
    cell.rule_below = true;
    row.cells.push_back(std::move(cell));
    next = group.last + 1;
  }
  return row;
}

// `texts` holds the row's estimates while the two rows are written.
void add_estimate_rows(DocxTable& table, const SummaryRow& summary_row, const SummaryTable& summary,
                       std::vector<EstimateTexts>& texts) {
  texts.clear();
  bool any_statistic = false;
  for (const SummaryEstimate& estimate : summary_row.estimates) {
    texts.push_back(estimate_texts(estimate, summary));
    any_statistic = any_statistic || !texts.back().statistic.empty();
  }
  DocxRowFormat values;
  values.keep_with_next = any_statistic;
  table.start_row(values);
  DocxCell label;
  label.xml = xml_text(summary_row.label);
  table.add_cell(label);
  for (const EstimateTexts& text : texts) table.add_number(text.value, text.marks);
  if (!any_statistic) return;
  table.start_row({});
  table.add_cell({});
  for (const EstimateTexts& text : texts) table.add_number(text.statistic);
}

DocxBody summary_body(const SummaryTable& summary, const PageLayout& page) {
  const int columns = summary.column_count() + 1;
  DocxTable table =
      DocxTable::label_and_values(summary.column_count(), page.text_width(), summary.numbers.mark);
  // Each estimate two rows.
  std::size_t rows = summary.footer.size() + 2;
  for (const SummarySection& section : summary.sections) rows += 1 + 2 * section.rows.size();
  table.reserve(rows);
  if (!summary.groups.empty()) table.add_row(group_row(summary));
  DocxRow titles;
  titles.header = true;
  titles.rule_below = true;
  titles.cells.emplace_back();
  for (const std::string& title : summary.column_titles) titles.cells.push_back(centred(title));
  table.add_row(std::move(titles));
  std::vector<EstimateTexts> texts;
  for (const SummarySection& section : summary.sections) {
    if (!section.title.empty()) {
      DocxRow row;
      row.space_before = true;
      row.keep_with_next = true;
      DocxCell title;
      title.xml = xml_text(section.title);
      title.style.bold = true;
      title.span = columns;
      row.cells.push_back(std::move(title));
      table.add_row(std::move(row));
    }
    for (const SummaryRow& row : section.rows) add_estimate_rows(table, row, summary, texts);
  }
  for (std::size_t f = 0; f < summary.footer.size(); ++f) {
    const SummaryFooterRow& footer = summary.footer[f];
    DocxRowFormat format;
    format.rule_above = f == 0;
    table.start_row(format);
    DocxCell label;
    label.xml = xml_text(footer.label);
    table.add_cell(label);
    for (const ModelCell& cell : footer.cells) table.add_number(footer_text(cell, summary));
  }
  DocxBody body = docx_body(16384 + kRoomPerCell * rows * static_cast<std::size_t>(columns));
  if (!summary.title.empty()) append_paragraph(body.xml, kTitleStyle, xml_text(summary.title));
  table.render(body);
  for (const std::string& note : summary.notes)
    append_paragraph(body.xml, kNoteStyle, xml_text(note));
  return body;
}

}  // namespace

std::string render_docx_summary(const SummaryTable& summary, const ExportOptions&) {
  DocxContent content;
  content.language = summary.language;
  content.decimal_mark = summary.numbers.mark;
  content.title = summary.title;
  content.page.landscape = summary.column_count() > kLandscapeAbove;
  content.body = summary_body(summary, content.page);
  return docx_package(std::move(content));
}

}  // namespace tabvar
