// The text printer: the listing as the program writes it for one file,
// each preceded by "==> FILE <==" when there are several files; or, with
// --check and --xref, each unit's cross-reference table and its findings
// (text_output.h), with nothing before the first file or after the last.
#pragma once

#include <memory>

#include "numtab/output/printer.h"

namespace numtab::output {

std::unique_ptr<Printer> make_text_printer(const RunKind& kind);

}  // namespace numtab::output
