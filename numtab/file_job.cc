/*
 * Runs one input file: it opens the file (standard input for "-"), wraps it in a record source and
 * makes the file's printer. Under check or xref, it analyses the file unit by unit and counts the
 * findings into the result; otherwise it writes a plain listing. An open or read failure becomes
 * the result's diagnostic. Under keep_going, the printer then reports the file as unreadable,
 * which counts as one error under check. Write failures are rethrown to the caller.
 */
#include "numtab/file_job.h"

#include "numtab/check/source_analysis.h"
#include "numtab/warnings/source_warnings.h"
#include "record_io/fatal_error.h"
#include "record_io/record_reader.h"

namespace numtab {

namespace {

struct OpenedInput {
  std::unique_ptr<record_io::ByteSource> source;
  std::string stream;  // as diagnostics name it
};

OpenedInput open_input(const FileJob& job, const std::string& name) {
  if (name == "-") return {job.standard_input(), "standard input"};
  return {job.files.open(name), record_io::file_stream_name(name)};
}

// The units of the file, each counted and handed to the printer as soon
// as it ends.
void check_file(const FileJob& job, record_io::RecordSource& source, output::FilePrinter& printer,
                FileResult& result, SourceWarnings* warnings) {
  const bool check = job.options.check;
  const check::UnitHandler each_unit = [&](const check::UnitLabels& unit,
                                           std::span<const check::Finding> findings) {
    if (check) {
      for (const check::Finding& finding : findings) {
        // Each finding adds to exactly one count: errors for Severity::error, warnings for any
        // other severity.
        ++(finding.severity == check::Severity::error ? result.errors : result.warnings);
      }
    }
    printer.unit(unit, findings);
  };
  // A line callback is passed to the analysis only when warnings are being collected.
  if (warnings == nullptr) {
    check::analyse_units(source, each_unit);
  } else {
    check::analyse_units(source, each_unit, [warnings](const record_io::RecordSource& line_source) {
      warnings->line(line_source);
    });
  }
}

// "cannot open: No such file or directory", "cannot read: Is a directory".
output::FileFailure failure_of(const record_io::FatalError& error) {
  if (error.kind() == record_io::Failure::open) return {"cannot open", error.detail()};
  if (error.kind() == record_io::Failure::read) return {"cannot read", error.detail()};
  // Any other kind of failure falls back to the exception's full message.
  return {"cannot read", error.what()};
}

}  // namespace

FileResult run_file_job(const FileJob& job, const std::string& name, std::size_t index,
                        record_io::ByteSink& out) {
  FileResult result;
  SourceWarnings found;
  // `found` lives for the whole job, so warnings gathered before a failure still reach
  // warning_lines at the end.
  SourceWarnings* const warnings = job.options.warnings ? &found : nullptr;
  const std::string shown = name == "-" ? std::string(kStandardInputName) : name;
  std::unique_ptr<output::FilePrinter> printer;
  try {
    OpenedInput input = open_input(job, name);
    record_io::RecordSource source(std::move(input.source), input.stream);
    printer = job.printer.file(shown, name == "-", index, out);
    if (job.options.check || job.options.xref) {
      check_file(job, source, *printer, result, warnings);
    } else {
      printer->listing(source, {job.options.end_any_case, warnings});
    }
    printer->finish();
  } catch (const record_io::FatalError& error) {
    // A failure of `out` itself is the caller's to report.
    if (error.kind() == record_io::Failure::write) throw;
    result.diagnostic = error.diagnostic("numtab") + "\n";
    if (job.keep_going) {
      result.unreadable = true;
      if (job.options.check) ++result.errors;
      // Opening can fail before the printer exists, so in that case the printer is made here.
      if (!printer) printer = job.printer.file(shown, name == "-", index, out);
      printer->unreadable(failure_of(error));
      printer->finish();
    }
  }
  result.warning_lines = found.text(warning_file_name(name));
  return result;
}

}  // namespace numtab
