// The comparison report: PART I presented statistics, PART II parameters,
// PART III general statistics, between rule lines and title blocks.
#pragma once

#include "record_io/record_writer.h"
#include "tabvar/input/run_tables.h"

namespace tabvar {

// Writes the whole report. Reads the definitions file a second time
// (tables.definitions_file, rewound first and closed at the end of PART I);
// overwrites five statistic labels for the heteroskedasticity block.
void write_report(RunTables& tables, record_io::RecordWriter& out);

}  // namespace tabvar
