// The frame of a batch program built on the record machinery: standard
// output behind a RecordWriter, fatal errors turned into one diagnostic
// line on standard error and exit status 1, and the command line of a
// program that takes no arguments.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "record_io/record_writer.h"
#include "record_io/streams.h"

namespace record_io {

inline constexpr int kExitFatal = 1;
inline constexpr int kExitUsage = 2;

// Runs `body` with a writer on `out`; returns its exit status. On a
// FatalError the lines already written are flushed, the diagnostic is
// written to `err` and the status is kExitFatal.
int run_program(std::string_view program, ByteSink& out, ByteSink& err,
                const std::function<int(RecordWriter&)>& body, LineEnd line_end = LineEnd::crlf);

// What a program says about itself on its command line.
struct ProgramInfo {
  std::string_view name;     // "tabvar"
  std::string_view version;  // "1.0.0"
  std::string_view usage;    // "tabvar < control-input > report", without "usage: "
  std::string_view help;     // the text of --help after its usage lines, ending in '\n'
};

// The answer to --help or --version: `text` on `out`, status 0; when
// `out` refuses it, the diagnostic on `err` and kExitFatal.
int write_answer(std::string_view program, std::string_view text, ByteSink& out, ByteSink& err);

// "PROGRAM: usage error: WHAT (see PROGRAM --help)" on one line of `err`
// (line breaks in `what` become blanks); returns kExitUsage.
int report_usage_error(std::string_view program, std::string_view what, ByteSink& err);

// The programs read everything from standard input, so the only arguments
// they answer are a lone --help or --version, on `out` with status 0.
// Returns nothing when there are no arguments and the program is to run;
// otherwise the exit status: 0 after --help or --version, kExitUsage after
// a one-line usage message on `err` for anything else, kExitFatal when
// `out` refuses the text.
std::optional<int> handle_arguments(int argc, const char* const* argv, const ProgramInfo& program,
                                    ByteSink& out, ByteSink& err);

}  // namespace record_io
