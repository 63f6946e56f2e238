// Placeholder until this writer is written: it stops the run.
#include <stdexcept>

#include "tabvar/export/export.h"

namespace tabvar {

std::string render_latex_summary(const SummaryTable&, const ExportOptions&) {
  throw std::logic_error("latex_summary: not written yet");
}

}  // namespace tabvar
