// A whole numtab run over its files, with the process's streams behind
// interfaces so that tests run it in-process as the program runs it.
#pragma once

#include <functional>
#include <memory>
#include <string>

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

// A file could not be opened or read; the others were done.
inline constexpr int kExitUnreadable = 2;

// Returns the exit status: 0 done; 1 after a fatal error (its diagnostic
// on `err`, the output stopping where it failed) or when --check found an
// error; kExitUnreadable when a file could not be opened or read (the run
// goes on with the other files, and under --check that is a finding).
// The plain listing of standard input alone, the original program, keeps
// a failure to read it fatal.
int run_numtab_files(const NumtabOptions& options, const NumtabStreams& streams);

}  // namespace numtab
