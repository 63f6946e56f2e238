// The HTML tables of the full report: one per PART, with a column per
// variant; for a list-only run, the definitions block by block and the
// matrices.
//
// Every table of a page is as wide as the others: the PART tables share
// one fixed layout (a label column and equal value columns, in ch, wide
// enough for the widest cell of any of them) and one pair of number boxes
// (html_cells.h), so that a variant's decimal marks stand at one x down
// the whole page.
#pragma once

#include <string>

#include "tabvar/export/html_cells.h"
#include "tabvar/model/report_model.h"
#include "tabvar/model/table_options.h"

namespace tabvar {

// What the PART tables of a page hold at their widest, in characters.
struct PartColumns {
  NumberColumns values;
  int labels = 0;  // a row label with its indent
  int heads = 0;   // a variant's name or title value
};

// Appends the head and bodies of PART `part.number` to `rows`, its values
// in the paper rounding of `numbers`, and counts its widths in `columns`.
void append_part_rows(std::string& rows, const ReportModel& model, const ModelPart& part,
                      const NumberStyle& numbers, PartColumns& columns);

// The start of the PART's table, up to its rows: the table tag, the
// caption, the columns every PART table of the page shares.
std::string part_table_start(const ReportModel& model, const ModelPart& part,
                             const PartColumns& columns);

// Appends the definitions of a list-only run.
void append_listing_tables(std::string& html, const ReportModel& model);

}  // namespace tabvar
