#include "numtab/run.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "numtab/file_job.h"
#include "numtab/ordered_jobs.h"
#include "numtab/output/formats.h"
#include "numtab/progress_line.h"
#include "numtab/renumber_files.h"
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
  long unreadable = 0;
  bool failed = false;
  bool warned = false;  // about the input
};

Totals run_files(const NumtabOptions& options, const std::vector<std::string>& names,
                 const NumtabStreams& streams) {
  // Relative file names are relative to it; an empty path when it cannot
  // be known.
  std::error_code unknown;
  const output::RunKind kind{options.check, options.xref, names.size() > 1,
                             std::filesystem::current_path(unknown).string()};
  const std::unique_ptr<output::Printer> printer =
      output::format_definition(options.format).make_printer(kind);
  // The plain listing of standard input alone is the original program,
  // which a failure to read ends.
  const bool original_program =
      options.files.empty() && kind.listing() && options.format == OutputFormat::text;
  const FileJob job{options, *printer, streams.files, streams.standard_input, !original_program};
  ProgressLine progress(streams.err, streams.err_is_terminal, names.size());
  Totals totals;
  printer->begin(streams.out);
  record_io::ByteSink& parts = printer->parts(streams.out);
  // After a file's output: false when the run stops there.
  const auto finished = [&](std::size_t index, const FileResult& result) {
    totals.errors += result.errors;
    totals.warnings += result.warnings;
    if (!result.warning_lines.empty()) {
      progress.erase();
      write_text(streams.err, result.warning_lines);
      totals.warned = true;
    }
    if (result.unreadable) {
      ++totals.unreadable;
      // Under --check the failure is one of the findings; otherwise
      // standard error is where it is said.
      if (!options.check) {
        progress.erase();
        write_text(streams.err, result.diagnostic);
      }
    } else if (!result.diagnostic.empty()) {
      progress.erase();
      write_text(streams.err, result.diagnostic);
      totals.failed = true;
      return false;
    }
    progress.show(index + 1);
    return true;
  };
  if (options.jobs <= 1 || names.size() == 1) {
    // Straight to standard output: nothing is held but a unit's text.
    for (std::size_t index = 0; index < names.size(); ++index) {
      if (!finished(index, run_file_job(job, names[index], index, parts))) break;
    }
  } else {
    BufferPool buffers;
    run_ordered<FileResult>(
        names.size(), options.jobs,
        [&job, &names, &buffers](std::size_t index) {
          std::string output = buffers.take();
          ResultSink out(output);
          FileResult result;
          try {
            result = run_file_job(job, names[index], index, out);
          } catch (const std::exception& error) {
            // Whatever escapes a job becomes its fatal diagnostic, so that
            // no worker thread ends the process.
            result.diagnostic = std::string("numtab: fatal error: ") + error.what() + "\n";
          }
          result.output = std::move(output);
          return result;
        },
        [&](std::size_t index, FileResult&& result) {
          write_text(parts, result.output);
          const bool go_on = finished(index, result);
          buffers.give(std::move(result.output));
          return go_on;
        });
  }
  progress.erase();
  if (totals.failed) return totals;
  printer->end(streams.out, {totals.errors, totals.warnings, totals.unreadable});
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
  // --strict: a run that warned and would end with status 0 ends with 1.
  const auto strict = [&options](int status, bool warned) {
    return status == 0 && options.strict && warned ? 1 : status;
  };
  try {
    if (options.renumber) return renumber_files(options, streams);
    const Totals totals = run_files(options, names, streams);
    if (totals.failed) return record_io::kExitFatal;
    if (totals.unreadable > 0) return kExitUnreadable;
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
