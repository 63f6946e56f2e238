// The frame both HTML pages share (the full table's and the summary's):
// the head with the one inline style sheet, the heading, the plot as
// inline SVG, notes, the end. Nothing is fetched and there is no script,
// so that a page can be mailed or archived alone.
#pragma once

#include <string>
#include <string_view>

#include "tabvar/model/report_model.h"
#include "tabvar/model/table_options.h"

namespace tabvar {

// Appends everything up to the page's <h1> included: `title` (--title,
// ISO 8859-1) as the document's title and heading, or when empty the
// default title in the report language.
void append_page_start(std::string& html, const ReportModel& model, std::string_view title);

// Appends the coefficient plot in a <figure>, its numbers written with `mark`.
void append_plot_figure(std::string& html, const ReportModel& model, DecimalMark mark);

// Appends a paragraph of note of the ISO 8859-1 `text`.
void append_note(std::string& html, std::string_view text);

void append_page_end(std::string& html);

}  // namespace tabvar
