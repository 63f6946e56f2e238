// numtab --renumber over its files: each file read whole, renumbered,
// and written on standard output or in its own place, or refused with
// its reasons on standard error and nothing written.
#pragma once

#include "numtab/options.h"
#include "numtab/run.h"
#include "record_io/output_sinks.h"

namespace numtab {

// Returns the exit status: 0 when every file was renumbered (or its
// mapping written, with --dry-run); 1 when a file was refused or could
// not be read or written, after going on with the other files. `finish`
// completes each file --in-place writes (tests make it fail).
int renumber_files(const NumtabOptions& options, const NumtabStreams& streams,
                   record_io::FinishCalls finish = record_io::system_finish_calls());

}  // namespace numtab
