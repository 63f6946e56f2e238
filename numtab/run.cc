#include "numtab/run.h"

#include <mutex>
#include <string>
#include <vector>

#include "numtab/file_job.h"
#include "numtab/listing/listing.h"
#include "numtab/ordered_jobs.h"
#include "numtab/progress_line.h"
#include "numtab/renumber_files.h"
#include "numtab/warnings/source_warnings.h"
#include "record_io/fatal_error.h"
#include "record_io/program.h"

namespace numtab {

namespace {

void write_text(record_io::ByteSink& sink, std::string_view text) {
  sink.write(text.data(), text.size());
}

std::string counted(long count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

// One listing straight from its input to standard output: the bytes of the
// single-file run, with nothing held back. Its warnings follow it, before
// the diagnostic of a failure that cut it short.
int list_one(const std::string& name, const NumtabOptions& options, const NumtabStreams& streams,
             bool& warned) {
  std::unique_ptr<record_io::ByteSource> source;
  std::string stream = "standard input";
  if (name == "-") {
    source = streams.standard_input();
  } else {
    try {
      source = streams.files.open(name);
    } catch (const record_io::FatalError& error) {
      write_text(streams.err, error.diagnostic("numtab") + "\n");
      return record_io::kExitFatal;
    }
    stream = record_io::file_stream_name(name);
  }
  if (!options.warnings) {
    return run_numtab(std::move(source), streams.out, streams.err, stream,
                      {options.end_any_case, nullptr});
  }
  SourceWarnings warnings;
  record_io::StringSink diagnostic;
  const int status = run_numtab(std::move(source), streams.out, diagnostic, stream,
                                {options.end_any_case, &warnings});
  warned = !warnings.empty();
  write_text(streams.err, warnings.text(warning_file_name(name)) + diagnostic.bytes());
  return status;
}

// A file's output kept in its result, for a worker that is not the one
// writing standard output.
class ResultSink : public record_io::ByteSink {
 public:
  explicit ResultSink(std::string& bytes) : bytes_(bytes) {}
  void write(const char* bytes, std::size_t size) override { bytes_.append(bytes, size); }

 private:
  std::string& bytes_;
};

// Output buffers handed back by the writer after use, so that a worker
// fills memory already touched instead of fresh pages for every file.
class BufferPool {
 public:
  std::string take() {
    const std::lock_guard lock(mutex_);
    if (free_.empty()) return {};
    std::string buffer = std::move(free_.back());
    free_.pop_back();
    buffer.clear();
    return buffer;
  }
  void give(std::string buffer) {
    const std::lock_guard lock(mutex_);
    free_.push_back(std::move(buffer));
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> free_;
};

struct Totals {
  long errors = 0;
  long warnings = 0;  // of the findings
  bool failed = false;
  bool warned = false;  // about the input
};

Totals run_files(const NumtabOptions& options, const std::vector<std::string>& names,
                 const NumtabStreams& streams) {
  const bool json = options.format == OutputFormat::json;
  const FileJob job{options, streams.files, streams.standard_input, names.size() > 1};
  ProgressLine progress(streams.err, streams.err_is_terminal, names.size());
  Totals totals;
  if (json) {
    write_text(streams.out, std::string("{\"format\":\"numtab\",\"format_version\":1,\"check\":") +
                                (options.check ? "true" : "false") +
                                ",\"xref\":" + (options.xref ? "true" : "false") + ",\"files\":[");
  }
  // After a file's output: false when the run stops there.
  const auto finished = [&](std::size_t index, const FileResult& result) {
    totals.errors += result.errors;
    totals.warnings += result.warnings;
    if (!result.warning_lines.empty()) {
      progress.erase();
      write_text(streams.err, result.warning_lines);
      totals.warned = true;
    }
    if (!result.diagnostic.empty()) {
      progress.erase();
      write_text(streams.err, result.diagnostic);
      totals.failed = true;
      return false;
    }
    progress.show(index + 1);
    return true;
  };
  const auto separate = [&](std::size_t index) {
    if (json && index > 0) write_text(streams.out, ",");
  };
  if (options.jobs <= 1 || names.size() == 1) {
    // Straight to standard output: nothing is held but a unit's text.
    for (std::size_t index = 0; index < names.size(); ++index) {
      separate(index);
      if (!finished(index, run_file_job(job, names[index], streams.out))) break;
    }
  } else {
    BufferPool buffers;
    run_ordered(
        names.size(), options.jobs,
        [&job, &names, &buffers](std::size_t index) {
          std::string output = buffers.take();
          ResultSink out(output);
          FileResult result = run_file_job(job, names[index], out);
          result.output = std::move(output);
          return result;
        },
        [&](std::size_t index, FileResult&& result) {
          separate(index);
          write_text(streams.out, result.output);
          const bool go_on = finished(index, result);
          buffers.give(std::move(result.output));
          return go_on;
        });
  }
  progress.erase();
  if (totals.failed) return totals;
  if (json) {
    std::string end = "]";
    if (options.check) {
      end += ",\"errors\":" + std::to_string(totals.errors) +
             ",\"warnings\":" + std::to_string(totals.warnings);
    }
    write_text(streams.out, end + "}\n");
  }
  if (options.check) {
    write_text(streams.err, "numtab: " + counted(totals.errors, "error") + ", " +
                                counted(totals.warnings, "warning") + "\n");
  }
  return totals;
}

}  // namespace

int run_numtab_files(const NumtabOptions& options, const NumtabStreams& streams) {
  const std::vector<std::string> names =
      options.files.empty() ? std::vector<std::string>{"-"} : options.files;
  const bool listing = !options.check && !options.xref;
  // --strict: a run that warned and would end with status 0 ends with 1.
  const auto strict = [&options](int status, bool warned) {
    return status == 0 && options.strict && warned ? 1 : status;
  };
  try {
    if (options.renumber) return renumber_files(options, streams);
    if (listing && options.format == OutputFormat::text && names.size() == 1) {
      bool warned = false;
      const int status = list_one(names.front(), options, streams, warned);
      return strict(status, warned);
    }
    const Totals totals = run_files(options, names, streams);
    if (totals.failed) return record_io::kExitFatal;
    return strict(options.check && totals.errors > 0 ? 1 : 0, totals.warned);
  } catch (const record_io::FatalError& error) {
    try {
      write_text(streams.err, error.diagnostic("numtab") + "\n");
    } catch (const record_io::FatalError&) {
      // Standard error is gone too; the status still tells.
    }
    return record_io::kExitFatal;
  }
}

}  // namespace numtab
