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
// cross-reference or both.
struct RunKind {
  bool check = false;
  bool xref = false;
  bool several_files = false;
  bool listing() const { return !check && !xref; }
};

// The counts a document may end with.
struct RunTotals {
  long errors = 0;
  long warnings = 0;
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
  // After the file's last unit or its listing; not called after a failure.
  virtual void finish() = 0;
};

class Printer {
 public:
  virtual ~Printer() = default;

  // Before the first file.
  virtual void begin(record_io::ByteSink& out) = 0;
  // The printer of the file `shown` (its name in the output), the
  // `index`-th of the run from 0, writing to `out`. May be called on any
  // thread: it reads the printer and changes nothing in it.
  virtual std::unique_ptr<FilePrinter> file(std::string_view shown, std::size_t index,
                                            record_io::ByteSink& out) const = 0;
  // After the last file; not called when a failure ended the run early.
  virtual void end(record_io::ByteSink& out, const RunTotals& totals) = 0;
};

}  // namespace numtab::output
