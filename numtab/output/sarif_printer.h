// The SARIF printer: the findings of --check as one SARIF 2.1.0 log, the
// format that code hosts' code-scanning views and editors' SARIF viewers
// read:
//   {"$schema":...,"version":"2.1.0","runs":[{
//     "tool":{"driver":{"name":"numtab","version":...,"rules":[...]}},
//     "originalUriBaseIds":{"%SRCROOT%":{"uri":"file:///WORKING/DIRECTORY/"}},
//     "columnKind":"utf16CodeUnits",
//     "results":[...],
//     "invocations":[{"executionSuccessful":...}]}]}
// One rule per finding code (check/finding_codes.h), in the order of the
// table; one result per finding, with its rule, level, message and
// location: the file's URI relative to the working directory (an
// absolute file URI for a file outside it) and the line and column.
// Columns count bytes, which for ISO 8859-1 text are also UTF-16 code
// units. A file that cannot be read is a result of rule unreadable-file
// without a region; standard input has no URI and its results no
// location.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "numtab/output/printer.h"

namespace numtab::output {

struct ArtifactUri {
  std::string uri;
  bool relative;  // relative to the working directory (uriBaseId %SRCROOT%)
};

// How a result names the file `name`:
//   "src/a.f", "./src/a.f", "/work/src/a.f" in /work  -> "src/a.f", relative
//   "../lib/b c.f"                                     -> "../lib/b%20c.f", relative
//   "/usr/src/d.f" in /work                            -> "file:///usr/src/d.f"
ArtifactUri artifact_uri(std::string_view name, std::string_view working_directory);

std::unique_ptr<Printer> make_sarif_printer(const RunKind& kind);

}  // namespace numtab::output
