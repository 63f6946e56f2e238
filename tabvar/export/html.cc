// The comparison as one self-contained HTML5 page: the --title as heading,
// the coefficient plot as inline SVG, a table per PART that --parts keeps,
// the --note under them. Numbers have the paper rounding (--digits) and
// the table's decimal mark, lined up on it down every column of the page.
#include <utility>
#include <vector>

#include "tabvar/export/export.h"
#include "tabvar/export/export_text.h"
#include "tabvar/export/html_page.h"
#include "tabvar/export/html_tables.h"
#include "tabvar/export/text_insertion.h"

namespace tabvar {

namespace {

// Room for the whole page at once: some 90 bytes a value cell, and as much
// again for the plot; growing a large page step by step costs more than
// writing it.
std::size_t expected_size(const ReportModel& model) {
  return 16384 + 180 * full_table_cells(model);
}

// The columns every table shares come from the widest cell of any of
// them, and each table's start gives their widths: the rows are written
// first, straight into the page, and the starts put in front of them at
// the end, moving the rows once.
void append_part_tables(std::string& html, const ReportModel& model, const NumberStyle& numbers) {
  PartColumns columns;
  std::vector<std::pair<std::size_t, const ModelPart*>> starts;
  for (const ModelPart& part : model.parts) {
    if (!part.included) continue;
    starts.emplace_back(html.size(), &part);
    append_part_rows(html, model, part, numbers, columns);
    html += "</table>\n";
  }
  std::vector<TextInsertion> insertions;
  for (const auto& [at, part] : starts) {
    insertions.push_back({at, part_table_start(model, *part, columns)});
  }
  insert_texts(html, insertions);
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
