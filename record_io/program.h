// The frame of a batch program built on the record machinery: standard
// output behind a RecordWriter, fatal errors turned into one diagnostic
// line on standard error and exit status 1.
#pragma once

#include <functional>
#include <string_view>

#include "record_io/record_writer.h"
#include "record_io/streams.h"

namespace record_io {

inline constexpr int kExitFatal = 1;

// Runs `body` with a writer on `out`; returns its exit status. On a
// FatalError the lines already written are flushed, the diagnostic is
// written to `err` and the status is kExitFatal.
int run_program(std::string_view program, ByteSink& out, ByteSink& err,
                const std::function<int(RecordWriter&)>& body);

}  // namespace record_io
