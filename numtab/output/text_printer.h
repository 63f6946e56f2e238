// The text printer: the listing as the program writes it for one file,
// each preceded by "==> FILE <==" when there are several files; or, with
// --check and --xref, each unit's cross-reference table and its findings
// (text_output.h), with nothing before the first file or after the last.
// Under --check, a file that cannot be read is the finding
//   FILE: error: cannot open: REASON
// (or "cannot read", after the findings of the units read before).
#pragma once

#include <memory>

#include "numtab/output/printer.h"

namespace numtab::output {

std::unique_ptr<Printer> make_text_printer(const RunKind& kind);

}  // namespace numtab::output
