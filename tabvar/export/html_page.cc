/*
 * Writes the frame of an HTML page. append_page_start opens the document, head, inline style and
 * body up to the <h1>. Callers then add plot figures and notes, and append_page_end closes body
 * and html.
 */
#include "tabvar/export/html_page.h"

#include "tabvar/export/export_text.h"
#include "tabvar/export/html_style.h"
#include "tabvar/export/markup_escape.h"
#include "tabvar/export/plot_svg.h"

namespace tabvar {

namespace {

std::string_view default_title(const ReportModel& model) {
  // Any language other than French gets the English title.
  if (model.language == Language::french) {
    return model.list_only ? "Définitions" : "Comparaison des variantes";
  }
  return model.list_only ? "Definitions" : "Comparison of variants";
}

}  // namespace

void append_page_start(std::string& html, const ReportModel& model, std::string_view title) {
  // A given title is converted from ISO 8859-1; the default title is only escaped, not converted.
  const std::string heading =
      title.empty() ? escape_markup(default_title(model)) : markup_from_latin1(title);
  html += "<!DOCTYPE html>\n<html lang=\"";
  html += language_code(model.language);
  html += "\">\n<head>\n<meta charset=\"utf-8\">\n";
  html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  html += "<title>" + heading + "</title>\n<style>";
  html += html_style();
  html += "</style>\n</head>\n<body>\n<h1>" + heading + "</h1>\n";
}

void append_plot_figure(std::string& html, const ReportModel& model, DecimalMark mark) {
  html += "<figure class=\"plot\">\n";
  append_plot_svg(html, model, mark);
  html += "</figure>\n";
}

void append_note(std::string& html, std::string_view text) {
  html += "<p class=\"note\">";
  html += markup_from_latin1(text);
  html += "</p>\n";
}

void append_page_end(std::string& html) {
  html += "</body>\n</html>\n";
}

}  // namespace tabvar
