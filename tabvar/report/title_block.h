// The title block that opens each part of the report: the part title and
// the model type, then the name, version and dependent variable of every
// variant (PART I adds the reference variable when NSTAT(8) asks for the
// marginal rate of substitution).
#pragma once

#include "record_io/record_writer.h"
#include "tabvar/input/run_tables.h"

namespace tabvar {

enum class ReportPart { presented_statistics, parameters, general_statistics };

void write_title_block(record_io::RecordWriter& out, const RunTables& tables, ReportPart part);

}  // namespace tabvar
