// The whole tabvar run, in process: control input, definitions, variants,
// report. main wires it to the process's streams; tests drive it from
// memory.
#pragma once

#include <memory>

#include "record_io/streams.h"

namespace tabvar {

inline constexpr int kExitNormal = 0;
// An orderly error stop (an undefined name in a results file) and a
// command line the program does not take: the run did not do its job.
inline constexpr int kExitErrorStop = 2;
inline constexpr int kExitUsage = 2;

// Returns the exit status: kExitNormal, kExitErrorStop, or
// record_io::kExitFatal after a fatal error diagnosed on `err`.
int run_tabvar(std::unique_ptr<record_io::ByteSource> input, record_io::ByteSink& out,
               record_io::ByteSink& err, record_io::FileSystem& files);

}  // namespace tabvar
