// PART II parameters: the Box-Cox exponents of Y and of the groups of X,
// the exponents LAMBDA(Z) of the heteroskedasticity variables and the RHO
// and PI of every matrix of the directed autocorrelation, each with its
// unconditional t-statistics.
#pragma once

#include "record_io/record_writer.h"
#include "tabvar/input/run_tables.h"

namespace tabvar {

void write_parameters(const RunTables& tables, record_io::RecordWriter& out);

}  // namespace tabvar
