// numtab's listing: the statement labels of a fixed-form source, module by
// module. The whole run is driven through byte streams so that tests can
// run it in-process exactly as the program runs it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "numtab/listing/label.h"
#include "record_io/record_reader.h"
#include "record_io/streams.h"

namespace numtab {

class SourceWarnings;

// What may change in how the listing reads its source.
struct ListingOptions {
  // A module also ends at a line that is an END statement in any letter
  // case (check/end_statement_line.h), not only at its lower-case end line.
  bool end_any_case = false;
  // When set, the warnings about the source go there.
  SourceWarnings* warnings = nullptr;
};

// Writes the listing of `source` to `out` as the source is read: a
// module's header at its first line, its report at its end line. Throws
// record_io::FatalError when reading or writing fails; what was written
// before the failure stays written.
void write_listing(record_io::RecordSource& source, record_io::ByteSink& out,
                   const ListingOptions& options = {});

// The listing of one source as the program writes it when that source is
// its only input: reads `input` to its end and writes the listing to
// `out`. Returns the exit status: 0 at end of input,
// record_io::kExitFatal after a fatal error, whose diagnostic goes to
// `err`. `stream_name` names the input in that diagnostic.
int run_listing(std::unique_ptr<record_io::ByteSource> input, record_io::ByteSink& out,
                record_io::ByteSink& err, const std::string& stream_name = "standard input",
                const ListingOptions& options = {});

// What the listing says of one module, as values.
struct ModuleSummary {
  std::int64_t number = 0;
  std::string first_line;  // columns 7-72 of its first line, as read
  std::int64_t lines = 0;
  std::vector<Label> labels;  // sorted as the listing sorts them
  bool ended = false;         // false: input ended before its end line
};

// The modules of the whole source, by the listing's rules. Throws
// record_io::FatalError when reading fails.
std::vector<ModuleSummary> summarise_modules(record_io::RecordSource& source,
                                             const ListingOptions& options = {});

}  // namespace numtab
