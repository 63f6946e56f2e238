// A whole numtab run over its files, with the process's streams behind
// interfaces so that tests run it in-process as the program runs it.
#pragma once

#include <functional>
#include <memory>

#include "numtab/options.h"
#include "record_io/streams.h"

namespace numtab {

struct NumtabStreams {
  record_io::FileSystem& files;
  std::function<std::unique_ptr<record_io::ByteSource>()> standard_input;
  record_io::ByteSink& out;
  record_io::ByteSink& err;
  bool err_is_terminal = false;  // progress is drawn only on a terminal
};

// Returns the exit status: 0 done; 1 after a fatal error (its diagnostic
// on `err`, the output stopping before the file that failed) or when
// --check found an error.
int run_numtab_files(const NumtabOptions& options, const NumtabStreams& streams);

}  // namespace numtab
