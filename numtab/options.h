// numtab's command line.
//
//   numtab [--check] [--xref] [--format text|json] [-j N] [--end-any-case]
//          [--strict | --no-warnings] [FILE...]
//   numtab --renumber [--start N] [--step N] [--in-place] [--dry-run] [FILE...]
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "numtab/output/formats.h"
#include "record_io/streams.h"

namespace numtab {

struct NumtabOptions {
  bool check = false;  // findings instead of the listing
  bool xref = false;   // the cross-reference instead of the listing
  OutputFormat format = OutputFormat::text;
  unsigned jobs = 1;
  bool end_any_case = false;       // the listing also ends modules at END statements
  bool warnings = true;            // warnings about suspect input on standard error
  bool strict = false;             // a run that warned ends with status 1
  std::vector<std::string> files;  // "-" is standard input; none: standard input
  // --renumber: labels rewritten START, START+STEP, ... instead of any
  // other output.
  bool renumber = false;
  unsigned start = 10;
  unsigned step = 10;
  bool in_place = false;  // each file replaced rather than written on standard output
  bool dry_run = false;   // the mapping of old labels to new ones, and nothing written
};

// The options of a run, or the exit status when the command line was all
// the run: 0 after --help or --version (written on `out`),
// record_io::kExitUsage after a one-line message on `err`.
std::variant<NumtabOptions, int> parse_options(int argc, const char* const* argv,
                                               record_io::ByteSink& out, record_io::ByteSink& err);

}  // namespace numtab
