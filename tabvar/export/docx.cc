// Placeholder until this writer is written: it stops the run.
#include <stdexcept>

#include "tabvar/export/export.h"

namespace tabvar {

std::string render_docx(const ReportModel&, const ExportOptions&) {
  throw std::logic_error("docx: not written yet");
}

std::string render_docx_summary(const SummaryTable&, const ExportOptions&) {
  throw std::logic_error("docx_summary: not written yet");
}

}  // namespace tabvar
