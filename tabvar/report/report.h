// The fixed-column comparison report: PART I presented statistics, PART II
// parameters, PART III general statistics, between rule lines and title
// blocks; labels in columns 1 to 48, one 10-column value block per variant
// from column 49 on.
#pragma once

#include "record_io/record_writer.h"
#include "tabvar/model/report_model.h"

namespace tabvar {

// Writes the whole report of `model`.
void write_report(const ReportModel& model, record_io::RecordWriter& out);

// The body of one part (1, 2 or 3), without its title block and rules.
void write_part_body(const ModelPart& part, const ReportModel& model, record_io::RecordWriter& out);

}  // namespace tabvar
