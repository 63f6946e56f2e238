// PART I presented statistics: for every category that some variant
// contains, in the order of the definitions file, a description row, an
// underline row for dummies, the selected statistic rows and a LAM row.
#pragma once

#include "record_io/record_writer.h"
#include "tabvar/input/run_tables.h"

namespace tabvar {

// Rewinds tables.definitions_file, reads its NBLOC variable blocks a
// second time (descriptions in the report language, categories numbered
// as when they were loaded) and closes it.
void write_presented_statistics(RunTables& tables, record_io::RecordWriter& out);

}  // namespace tabvar
