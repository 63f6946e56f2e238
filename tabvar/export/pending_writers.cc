// Writers still being built: each stops the run with an error naming it.
#include <stdexcept>

#include "tabvar/export/export.h"

namespace tabvar {

// Each writer ignores its arguments and throws std::logic_error, whose message names the output
// asked for, so the run stops at that point.
std::string render_csv_summary(const SummaryTable&, char) {
  throw std::logic_error("csv summary not built");
}
std::string render_latex_summary(const SummaryTable&, const ExportOptions&) {
  throw std::logic_error("latex summary not built");
}
std::string render_html_summary(const SummaryTable&, const ReportModel&, const ExportOptions&) {
  throw std::logic_error("html summary not built");
}
std::string render_json_summary(const SummaryTable&) {
  throw std::logic_error("json summary not built");
}
std::string render_docx_summary(const SummaryTable&, const ExportOptions&) {
  throw std::logic_error("docx summary not built");
}
std::string render_docx(const ReportModel&, const ExportOptions&) {
  throw std::logic_error("docx not built");
}

}  // namespace tabvar
