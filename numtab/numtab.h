// numtab: lists the statement labels of a fixed-form source, module by
// module. The whole run is driven through byte streams so that tests can
// run it in-process exactly as the program runs it.
#pragma once

#include <memory>

#include "record_io/streams.h"

namespace numtab {

// Reads the source from `input` to its end and writes the listing to
// `out`. Returns the exit status: 0 at end of input, record_io::kExitFatal
// after a fatal error, whose diagnostic goes to `err`.
int run_numtab(std::unique_ptr<record_io::ByteSource> input, record_io::ByteSink& out,
               record_io::ByteSink& err);

}  // namespace numtab
