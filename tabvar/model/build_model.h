// Builds the model of a run's report from the run's tables, once, before
// any renderer writes a byte.
#pragma once

#include "tabvar/input/run_tables.h"
#include "tabvar/model/report_model.h"

namespace tabvar {

// The whole report, from what the input layer loaded: PART I takes its
// blocks, their headers and the categories' descriptions from the
// definitions as read.
ReportModel build_report_model(const RunTables& tables);

// A list-only run: the definitions file's blocks, categories and matrices.
ReportModel build_listing_model(const RunTables& tables);

}  // namespace tabvar
