// The comparison as one self-contained HTML5 page: the --title as heading,
// the coefficient plot as inline SVG, a table per PART that --parts keeps,
// the --note under them. Numbers have the paper rounding (--digits) and
// the table's decimal mark, lined up on it down every column of the page.
#include <utility>
#include <vector>

#include "tabvar/export/export.h"
#include "tabvar/export/html_page.h"
#include "tabvar/export/html_tables.h"

namespace tabvar {

namespace {

// Room for the whole page at once: some 90 bytes a value cell, and as much
// again for the plot; growing a large page step by step costs more than
// writing it.
std::size_t expected_size(const ReportModel& model) {
  std::size_t cells = 0;
  for (const ModelPart& part : model.parts) {
    for (const ModelBlock& block : part.blocks) {
      for (const ModelVariable& variable : block.variables) {
        cells += (variable.rows.size() + 1) * (model.variants.size() + 1);
      }
    }
  }
  return 16384 + 180 * cells;
}

// The tables are written once their rows are: the columns every table
// shares come from the widest cell of any of them.
void append_part_tables(std::string& html, const ReportModel& model, const NumberStyle& numbers) {
  PartColumns columns;
  std::vector<std::pair<const ModelPart*, std::string>> tables;
  for (const ModelPart& part : model.parts) {
    if (!part.included) continue;
    std::string rows;
    append_part_rows(rows, model, part, numbers, columns);
    tables.emplace_back(&part, std::move(rows));
  }
  for (const auto& [part, rows] : tables) append_part_table(html, model, *part, rows, columns);
}

}  // namespace

std::string render_html(const ReportModel& model, const ExportOptions& options) {
  const NumberStyle numbers{options.table.digits, decimal_mark(options.table, model.language)};
  std::string html;
  html.reserve(expected_size(model));
  append_page_start(html, model, options.table.title);
  if (model.list_only) {
    append_listing_tables(html, model);
  } else {
    append_plot_figure(html, model, numbers.mark);
    append_part_tables(html, model, numbers);
    if (!options.table.note.empty()) append_note(html, options.table.note);
  }
  append_page_end(html);
  return html;
}

}  // namespace tabvar
