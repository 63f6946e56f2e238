// The orderly stops of a run whose results files name something that the
// definitions file or the control input does not define. The message goes
// to standard output in English, whatever the report language.
#pragma once

#include <cstdint>
#include <string>

#include "record_io/record_writer.h"
#include "tabvar/input/run_tables.h"

namespace tabvar {

struct ErrorStop {
  enum class Kind : std::uint8_t {
    variable_not_defined,       // a BETA record names no category
    matrix_not_defined,         // a listed matrix name names no matrix
    hetero_variable_not_listed  // a DELTA record names no HNAME
  };
  Kind kind;
  Name name;             // the name that was not found
  std::int32_t version;  // VERS of the variant's own results file
  std::string stream;    // the results file, as diagnostics name it
  long record = 0;       // the record that named it
  // The count of the card to check, when one explains the stop; written
  // after the message on standard error only.
  std::string hint;
  // The message on standard error in plain words, when the run can say
  // better than the fixed message where the fault is (`stream` and
  // `record` then point there).
  std::string plain;
};

void write_error_stop(record_io::RecordWriter& out, const ErrorStop& stop);

// The message on one line, for standard error:
//   tabvar: error stop: file "r.txt", record 7: XYZ      : This variable used in ...
std::string error_stop_line(const ErrorStop& stop);
// The message of that line alone, after the record.
std::string error_stop_message(const ErrorStop& stop);

}  // namespace tabvar
