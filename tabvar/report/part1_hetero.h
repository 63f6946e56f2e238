// The heteroskedasticity block that closes PART I: for every variable of
// the heteroskedasticity function, its description row and the selected
// statistic rows of its DELTA coefficient.
#pragma once

#include "record_io/record_writer.h"
#include "tabvar/input/run_tables.h"

namespace tabvar {

// Writes nothing when NDT is 0 or less. Otherwise replaces STATLAB(1),
// (6), (7), (8) and (9) with their DELTA forms, for good.
void write_heteroskedasticity_statistics(RunTables& tables, record_io::RecordWriter& out);

}  // namespace tabvar
