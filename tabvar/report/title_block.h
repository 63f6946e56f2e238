// The title block that opens each part of the report: the part title and
// the model type, then the name, version and dependent variable of every
// variant (PART I adds the reference variable when the model asks for the
// marginal rate of substitution).
#pragma once

#include "record_io/record_writer.h"
#include "tabvar/model/report_model.h"

namespace tabvar {

// part: 1, 2 or 3.
void write_title_block(record_io::RecordWriter& out, const ReportModel& model, int part);

}  // namespace tabvar
