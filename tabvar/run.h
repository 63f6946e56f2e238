// The whole tabvar run, in process: command line, control input,
// definitions, variants, then the report or an export. main wires it to
// the process's streams; tests drive it from memory.
#pragma once

#include <memory>

#include "record_io/streams.h"
#include "tabvar/options.h"

namespace tabvar {

inline constexpr int kExitNormal = 0;
// An orderly error stop: a results file names something undefined.
inline constexpr int kExitErrorStop = 2;

// One run with its options parsed. Returns the exit status: kExitNormal,
// kExitErrorStop, or record_io::kExitFatal after a fatal error diagnosed
// on `err`. The text report streams to `out` as it is written; an export
// is written whole at the end, so a failed run leaves nothing of it.
int run_tabvar(std::unique_ptr<record_io::ByteSource> input, record_io::ByteSink& out,
               record_io::ByteSink& err, record_io::FileSystem& files,
               const RunOptions& options = {});

// The program: parses the command line, runs, and with --output FILE
// writes FILE through a temporary file renamed into place when the run
// succeeds (a failed run leaves FILE as it was).
int tabvar_main(int argc, const char* const* argv, std::unique_ptr<record_io::ByteSource> input,
                record_io::ByteSink& out, record_io::ByteSink& err, record_io::FileSystem& files);

}  // namespace tabvar
