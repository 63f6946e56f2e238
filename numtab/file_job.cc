#include "numtab/file_job.h"

#include "numtab/check/source_analysis.h"
#include "numtab/listing/listing.h"
#include "numtab/output/json_output.h"
#include "numtab/output/text_output.h"
#include "numtab/warnings/source_warnings.h"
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

// Text on its way to `out`, written in blocks rather than a unit at a time.
class BlockWriter {
 public:
  explicit BlockWriter(record_io::ByteSink& out) : out_(out) {}
  ~BlockWriter() {
    try {
      flush();
    } catch (const record_io::FatalError&) {
      // Only reached while another failure unwinds; that one is reported.
    }
  }
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  std::string& text() { return text_; }
  void written() {
    if (text_.size() >= kBlock) flush();
  }
  void flush() {
    if (text_.empty()) return;
    out_.write(text_.data(), text_.size());
    text_.clear();
  }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  record_io::ByteSink& out_;
  std::string text_;
};

// The listing exactly as a run on that file alone writes it.
void list_file(const FileJob& job, OpenedInput input, record_io::ByteSink& out, FileResult& result,
               SourceWarnings* warnings) {
  const ListingOptions listing{job.options.end_any_case, warnings};
  if (job.options.format == OutputFormat::json) {
    record_io::RecordSource source(std::move(input.source), input.stream);
    const std::string text = output::listing_json(input.shown, summarise_modules(source, listing));
    out.write(text.data(), text.size());
    return;
  }
  if (job.file_headers) {
    const std::string header = "==> " + input.shown + " <==\r\n";
    out.write(header.data(), header.size());
  }
  record_io::StringSink err;
  run_numtab(std::move(input.source), out, err, input.stream, listing);
  result.diagnostic = err.bytes();
}

void check_file(const FileJob& job, OpenedInput input, record_io::ByteSink& out, FileResult& result,
                SourceWarnings* warnings) {
  const NumtabOptions& options = job.options;
  const bool json = options.format == OutputFormat::json;
  record_io::RecordSource source(std::move(input.source), input.stream);
  BlockWriter writer(out);
  std::string findings_json;  // written after the units
  std::size_t units = 0;
  std::size_t findings = 0;
  if (json) writer.text() += "{\"name\":" + output::json_string(input.shown);
  if (json && options.xref) writer.text() += ",\"units\":[";
  const check::UnitHandler each_unit = [&](const check::UnitLabels& unit,
                                           std::span<const check::Finding> unit_findings) {
    ++units;
    if (options.check) {
      for (const check::Finding& finding : unit_findings) {
        ++(finding.severity == check::Severity::error ? result.errors : result.warnings);
        if (json) {
          if (findings++ > 0) findings_json += ',';
          findings_json += output::finding_json(input.shown, finding);
        }
      }
    }
    if (json) {
      if (options.xref) {
        if (units > 1) writer.text() += ',';
        writer.text() += output::unit_json(unit);
      }
    } else {
      if (options.xref) output::append_cross_reference(writer.text(), input.shown, units, unit);
      if (options.check) output::append_findings(writer.text(), input.shown, unit_findings);
    }
    writer.written();
  };
  if (warnings == nullptr) {
    check::analyse_units(source, each_unit);
  } else {
    check::analyse_units(source, each_unit, [warnings](const record_io::RecordSource& line_source) {
      warnings->line(line_source);
    });
  }
  if (json) {
    if (options.xref) writer.text() += ']';
    if (options.check) writer.text() += ",\"findings\":[" + findings_json + ']';
    writer.text() += '}';
  }
  writer.flush();
}

}  // namespace

FileResult run_file_job(const FileJob& job, const std::string& name, record_io::ByteSink& out) {
  FileResult result;
  SourceWarnings found;
  SourceWarnings* const warnings = job.options.warnings ? &found : nullptr;
  try {
    OpenedInput input = open_input(job, name);
    if (job.options.check || job.options.xref) {
      check_file(job, std::move(input), out, result, warnings);
    } else {
      list_file(job, std::move(input), out, result, warnings);
    }
  } catch (const record_io::FatalError& error) {
    // A failure of `out` itself is the caller's to report.
    if (error.kind() == record_io::Failure::write) throw;
    result.diagnostic = error.diagnostic("numtab") + "\n";
  }
  result.warning_lines = found.text(warning_file_name(name));
  return result;
}

}  // namespace numtab
