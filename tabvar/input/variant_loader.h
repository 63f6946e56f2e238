// The results file of one variant and its column of the variant table.
//
// In file order: identification "(A8,2X,A9,I4)", counts "(8I5)", the
// BETA records, the listed matrix names with their RHO and PI records, the
// DELTA / LAMBDA(Z) pairs, LAMBDA(Y) when flagged, the LAMBDA(X) groups,
// the general statistics and the means.
#pragma once

#include <memory>
#include <optional>

#include "record_io/record_reader.h"
#include "tabvar/input/error_stop.h"
#include "tabvar/input/run_tables.h"

namespace tabvar {

// Loads `file` (open at its first record) into tables.variants[variant]
// and closes it, also when a name it meets is undefined: that ends the
// loading with the error stop to report. More than 10 listed matrix names
// or LAMBDA(X) groups is refused (FatalError, Failure::limit) right after
// the count record.
std::optional<ErrorStop> load_variant(std::unique_ptr<record_io::RecordSource> file, int variant,
                                      RunTables& tables);

// The name with its last non-blank character moved to position 8 and
// blanks in front; an all-blank name stays so.
//   "LOGY    " -> "    LOGY"    " Y      " -> "       Y"    "Y       " -> "       Y"
Name right_justified(const Name& name);

}  // namespace tabvar
