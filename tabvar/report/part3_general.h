// PART III general statistics: the same 27 rows in every run, each with
// one value per variant handed straight to a repeated numeric field.
#pragma once

#include "record_io/record_writer.h"
#include "tabvar/input/run_tables.h"

namespace tabvar {

void write_general_statistics(const RunTables& tables, record_io::RecordWriter& out);

}  // namespace tabvar
