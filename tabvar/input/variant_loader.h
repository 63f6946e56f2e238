// The results file of one variant and its column of the variant table.
//
// In file order: identification "(A8,2X,A9,I4)", counts "(8I5)", the
// BETA records, the listed matrix names with their RHO and PI records, the
// DELTA / LAMBDA(Z) pairs, LAMBDA(Y) when flagged, the LAMBDA(X) groups,
// the general statistics and the means.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "record_io/record_reader.h"
#include "tabvar/input/error_stop.h"
#include "tabvar/input/run_tables.h"

namespace tabvar {

// Where the loading of a results file stands: the counts of record 2 and
// the record they made it read last, for the hint of a fatal error that a
// wrong count explains (a LAMBDA(X) group read from the general
// statistics record...).
struct ResultsPosition {
  bool counted = false;  // record 2 has been read
  std::int32_t nx = 0, nr = 0, nz = 0, y_flag = 0, ng = 0;
  const char* reading = "";  // "BETA record", "LAMBDA(X) group", ...
  long index = 0;            // 1-based, of `total`; 0 for a single record
  long total = 0;
  // The record that could not be read holds a tab, which its warning
  // gives as the cause.
  bool tab_in_record = false;

  // "; this record was read as LAMBDA(X) group 3 of 3 by the counts of
  // record 2 (NX=9, NR=2, NZ=1, LAMBDA(Y) flag 1, NG=3): check them", or
  // "; the file ends where the counts ... ask for ..."; empty before
  // record 2, and for a record whose tab has been reported as the cause.
  std::string hint(bool end_of_file) const;
};

// Loads `file` (open at its first record) into tables.variants[variant]
// and closes it, also when a name it meets is undefined: that ends the
// loading with the error stop to report. More than 10 listed matrix names
// or LAMBDA(X) groups is refused (FatalError, Failure::limit) right after
// the count record. `position` follows the reading, for the caller's
// diagnostics.
std::optional<ErrorStop> load_variant(std::unique_ptr<record_io::RecordSource> file, int variant,
                                      RunTables& tables, ResultsPosition& position);
inline std::optional<ErrorStop> load_variant(std::unique_ptr<record_io::RecordSource> file,
                                             int variant, RunTables& tables) {
  ResultsPosition position;
  return load_variant(std::move(file), variant, tables, position);
}

// The name with its last non-blank character moved to position 8 and
// blanks in front; an all-blank name stays so.
//   "LOGY    " -> "    LOGY"    " Y      " -> "       Y"    "Y       " -> "       Y"
Name right_justified(const Name& name);

}  // namespace tabvar
