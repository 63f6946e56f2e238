// The printers of numtab's results. Each output format has one printer,
// which writes its whole document on standard output: whatever opens and
// closes it, what stands between two files, and each file's part. The run
// tells it what was found and where; nothing else writes to that
// document.
//
// Files are read on worker threads, so a file's part is written by a
// FilePrinter of its own, to a sink the run chooses (standard output, or a
// buffer written out later in the order of the files); the Printer itself
// is used on the thread that writes standard output.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "numtab/check/findings.h"
#include "numtab/check/source_analysis.h"
#include "numtab/listing/listing.h"
#include "record_io/record_reader.h"
#include "record_io/streams.h"

namespace numtab::output {

// What the run is asked for: the listing, or the checks' findings, the
// cross-reference or both; and what a document may say of the run.
struct RunKind {
  bool check = false;
  bool xref = false;
  bool several_files = false;
  // The directory that relative file names are relative to, absolute; may
  // be empty when it is not known.
  std::string working_directory;
  bool listing() const { return !check && !xref; }
};

// The counts a document may end with.
struct RunTotals {
  long errors = 0;  // the files that could not be read included, under --check
  long warnings = 0;
  long unreadable = 0;  // files that could not be opened or read to their end
};

// Why a file could not be opened or read to its end.
struct FileFailure {
  std::string_view what;    // "cannot open" or "cannot read"
  std::string_view reason;  // "No such file or directory"
  // "cannot open: No such file or directory": the message of its finding.
  std::string message() const { return std::string(what) + ": " + std::string(reason); }
};

// One file's part of the document.
class FilePrinter {
 public:
  virtual ~FilePrinter() = default;

  // The file's listing, read from `source`. Throws record_io::FatalError
  // when reading or writing fails, after writing what came before.
  virtual void listing(record_io::RecordSource& source, const ListingOptions& options) = 0;
  // One unit of the file, in the order of the file.
  virtual void unit(const check::UnitLabels& unit, std::span<const check::Finding> findings) = 0;
  // The file could not be opened, or reading it failed after what came
  // before: said once, instead of the rest of the file. Under --check it
  // is one of the file's findings (code unreadable-file, an error, at no
  // line); otherwise the printer says it where its document has room for
  // it, or not at all (the run also says it on standard error).
  virtual void unreadable(const FileFailure& failure) = 0;
  // After the file's last unit, its listing, or its failure.
  virtual void finish() = 0;
};

class Printer {
 public:
  virtual ~Printer() = default;

  // Before the first file.
  virtual void begin(record_io::ByteSink& out) = 0;
  // The printer of the file `shown` (its name in the output; "<stdin>"
  // for standard input), the `index`-th of the run from 0, writing to
  // `out`. May be called on any thread: it reads the printer and changes
  // nothing in it.
  virtual std::unique_ptr<FilePrinter> file(std::string_view shown, bool standard_input,
                                            std::size_t index, record_io::ByteSink& out) const = 0;
  // The sink through which the files' parts reach `out`, in the order of
  // the files, on the thread that writes `out`: `out` itself, unless the
  // printer has something to do between the parts. Asked once, after
  // begin().
  virtual record_io::ByteSink& parts(record_io::ByteSink& out) { return out; }
  // After the last file; not called when a failure ended the run early.
  virtual void end(record_io::ByteSink& out, const RunTotals& totals) = 0;
};

}  // namespace numtab::output
