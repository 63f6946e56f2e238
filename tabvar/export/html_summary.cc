// Placeholder until this writer is written: it stops the run.
#include <stdexcept>

#include "tabvar/export/export.h"

namespace tabvar {

std::string render_html_summary(const SummaryTable&, const ReportModel&, const ExportOptions&) {
  throw std::logic_error("html_summary: not written yet");
}

}  // namespace tabvar
