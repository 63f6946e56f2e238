// The work numtab does on one input file: reads it, checks or lists it,
// and hands what it finds to the file's printer, so that files can be
// handled on several threads and still be written in the order they were
// named.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "numtab/options.h"
#include "numtab/output/printer.h"
#include "record_io/streams.h"

namespace numtab {

// Standard input's name in findings, the cross-reference and JSON.
inline constexpr std::string_view kStandardInputName = "<stdin>";

struct FileResult {
  std::string output;  // for standard output, when it was kept to be written later
  // A failure's line for standard error, or empty: the file could not be
  // read (`unreadable`), or a fatal error ended the run there.
  std::string diagnostic;
  bool unreadable = false;
  std::string warning_lines;  // the warnings about the input, for standard error
  long errors = 0;            // the file's failure included, under --check
  long warnings = 0;
};

struct FileJob {
  const NumtabOptions& options;
  const output::Printer& printer;
  record_io::FileSystem& files;
  // Standard input, asked for when a file is named "-".
  std::function<std::unique_ptr<record_io::ByteSource>()> standard_input;
  // Whether a file that cannot be read is said by the printer and the run
  // goes on; otherwise its failure is fatal, as for the original program.
  bool keep_going = true;
};

// Writes the file's part of the output to `out` as it goes, a unit or a
// block of listing at a time; `index` is the file's place in the run,
// from 0. The warnings are kept in the result, those found before a
// failure included. Never throws for a file that cannot be opened or
// read: after the output that came before the failure, the printer is
// told (job.keep_going), and the failure is the result's diagnostic.
// Throws record_io::FatalError when `out` refuses bytes.
FileResult run_file_job(const FileJob& job, const std::string& name, std::size_t index,
                        record_io::ByteSink& out);

}  // namespace numtab
