// The JSON printer: one document described by docs/numtab.schema.json,
//   {"format":"numtab","format_version":1,"check":...,"xref":...,
//    "files":[FILE,...]} with ,"errors":N,"warnings":N under --check,
// ending with a line feed; each FILE as json_output.h makes it. A run
// that a failure cuts short leaves the document unfinished, so that no
// reader takes it for a whole one.
#pragma once

#include <memory>

#include "numtab/output/printer.h"

namespace numtab::output {

std::unique_ptr<Printer> make_json_printer(const RunKind& kind);

}  // namespace numtab::output
