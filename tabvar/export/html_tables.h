// The HTML tables: one per PART of the report, with a column per variant;
// for a list-only run, the definitions block by block and the matrices.
#pragma once

#include <string>

#include "tabvar/model/report_model.h"

namespace tabvar {

// Appends PART `part.number`: the caption, the title block as the table
// head, one <tbody> per block of the part.
void append_part_table(std::string& html, const ReportModel& model, const ModelPart& part);

// Appends the definitions of a list-only run.
void append_listing_tables(std::string& html, const ReportModel& model);

}  // namespace tabvar
