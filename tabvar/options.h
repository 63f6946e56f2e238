// tabvar's command line: the output format and where the output goes.
//
//   tabvar [--format FORMAT] [--encoding latin1|utf-8] [--eol crlf|lf]
//          [--standalone] [--output FILE] [--strict] [--no-warnings]
//          [--check] < control-input
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "record_io/program.h"
#include "record_io/record_writer.h"
#include "record_io/streams.h"
#include "tabvar/export/export.h"

namespace tabvar {

enum class TextEncoding : std::uint8_t { latin1, utf8 };

struct RunOptions {
  std::optional<ExportFormat> format;  // nothing: the fixed-column text report
  TextEncoding encoding = TextEncoding::latin1;
  record_io::LineEnd line_end = record_io::LineEnd::crlf;
  ExportOptions export_options;
  std::optional<std::string> output_file;  // nothing: standard output
  bool strict = false;                     // a run that warned ends with status 1
  bool no_warnings = false;                // warnings are not written
  bool check_only = false;                 // every warning and error of the inputs, no report
};

// The options of a run, or the exit status when the command line was all
// the run: 0 after --help or --version (written on `out`), record_io::kExitUsage
// after a one-line message on `err` naming what was wrong.
std::variant<RunOptions, int> parse_options(int argc, const char* const* argv,
                                            record_io::ByteSink& out, record_io::ByteSink& err);

}  // namespace tabvar
