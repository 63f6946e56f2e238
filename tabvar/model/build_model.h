// Builds the model of a run's report from the run's tables, once, before
// any renderer writes a byte.
#pragma once

#include "record_io/record_reader.h"
#include "tabvar/input/run_tables.h"
#include "tabvar/model/report_model.h"

namespace tabvar {

// The whole report. PART I takes the block headers and the descriptions
// of the categories from a second reading of the definitions file: it
// rewinds `definitions_file` and reads its NBLOC blocks again with the
// layouts of the loading, so that its K-th category record is category K.
ReportModel build_report_model(const RunTables& tables, record_io::RecordSource& definitions_file);

// A list-only run: the definitions file's blocks, categories and matrices,
// read again from its start.
ReportModel build_listing_model(const RunTables& tables, record_io::RecordSource& definitions_file);

}  // namespace tabvar
