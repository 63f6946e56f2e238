// The comparison as one self-contained HTML5 page: inline style sheet,
// the coefficient plot as inline SVG, a table per PART; no script and
// nothing fetched, so that the page can be mailed or archived alone.
#include "tabvar/export/export.h"
#include "tabvar/export/export_text.h"
#include "tabvar/export/html_style.h"
#include "tabvar/export/html_tables.h"
#include "tabvar/export/markup_escape.h"
#include "tabvar/export/plot_svg.h"

namespace tabvar {

namespace {

std::string_view page_title(const ReportModel& model) {
  if (model.language == Language::french) {
    return model.list_only ? "Définitions" : "Comparaison des variantes";
  }
  return model.list_only ? "Definitions" : "Comparison of variants";
}

// Room for the whole page at once: some 40 bytes a value cell, and as much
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
  return 16384 + 80 * cells;
}

}  // namespace

std::string render_html(const ReportModel& model, const ExportOptions& /*options*/) {
  const std::string title = escape_markup(page_title(model));
  std::string html;
  html.reserve(expected_size(model));
  html += "<!DOCTYPE html>\n<html lang=\"";
  html += language_code(model.language);
  html += "\">\n<head>\n<meta charset=\"utf-8\">\n";
  html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  html += "<title>" + title + "</title>\n<style>";
  html += html_style();
  html += "</style>\n</head>\n<body>\n<h1>" + title + "</h1>\n";
  if (model.list_only) {
    append_listing_tables(html, model);
  } else {
    html += "<figure class=\"plot\">\n";
    html += plot_svg_element(model);
    html += "</figure>\n";
    for (const ModelPart& part : model.parts) append_part_table(html, model, part);
  }
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace tabvar
