#include "numtab/file_job.h"

#include "numtab/check/source_analysis.h"
#include "numtab/listing/listing.h"
#include "numtab/output/json_output.h"
#include "numtab/output/text_output.h"
#include "record_io/fatal_error.h"

namespace numtab {

namespace {

struct OpenedInput {
  std::unique_ptr<record_io::ByteSource> source;
  std::string stream;  // as diagnostics name it
  std::string shown;   // as the output names it
};

OpenedInput open_input(const FileJob& job, const std::string& name) {
  if (name == "-") return {job.standard_input(), "standard input", std::string(kStandardInputName)};
  return {job.files.open(name), record_io::file_stream_name(name), name};
}

// The listing exactly as a run on that file alone writes it.
void list_file(const FileJob& job, OpenedInput input, FileResult& result) {
  if (job.options.format == OutputFormat::json) {
    record_io::RecordReader source(std::move(input.source), input.stream);
    result.output = output::listing_json(input.shown, summarise_modules(source));
    return;
  }
  if (job.file_headers) result.output = "==> " + input.shown + " <==\r\n";
  record_io::StringSink out;
  record_io::StringSink err;
  run_numtab(std::move(input.source), out, err, input.stream);
  result.output += out.bytes();
  result.diagnostic = err.bytes();
}

void check_file(const FileJob& job, OpenedInput input, FileResult& result) {
  record_io::RecordReader source(std::move(input.source), input.stream);
  const check::SourceAnalysis analysis = check::analyse_source(source);
  if (job.options.check) {
    for (const check::Finding& finding : analysis.findings) {
      ++(finding.severity == check::Severity::error ? result.errors : result.warnings);
    }
  }
  if (job.options.format == OutputFormat::json) {
    result.output = output::checks_json(input.shown, analysis, job.options.xref, job.options.check);
    return;
  }
  if (job.options.xref) output::append_cross_reference(result.output, input.shown, analysis);
  if (job.options.check) output::append_findings(result.output, input.shown, analysis.findings);
}

}  // namespace

FileResult run_file_job(const FileJob& job, const std::string& name) {
  FileResult result;
  try {
    OpenedInput input = open_input(job, name);
    if (job.options.check || job.options.xref) {
      check_file(job, std::move(input), result);
    } else {
      list_file(job, std::move(input), result);
    }
  } catch (const record_io::FatalError& error) {
    result.diagnostic = error.diagnostic("numtab") + "\n";
  }
  return result;
}

}  // namespace numtab
