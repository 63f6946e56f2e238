#include "tabvar/export/export.h"

namespace tabvar {

std::optional<ExportFormat> export_format_named(std::string_view name) {
  if (name == "csv") return ExportFormat::csv;
  if (name == "scsv") return ExportFormat::scsv;
  if (name == "markdown") return ExportFormat::markdown;
  if (name == "latex") return ExportFormat::latex;
  if (name == "html") return ExportFormat::html;
  if (name == "json") return ExportFormat::json;
  if (name == "svg") return ExportFormat::svg;
  return std::nullopt;
}

std::string render_export(const ReportModel& model, ExportFormat format,
                          const ExportOptions& options) {
  switch (format) {
    case ExportFormat::csv:
      return render_csv(model, ',');
    case ExportFormat::scsv:
      return render_csv(model, ';');
    case ExportFormat::markdown:
      return render_markdown(model);
    case ExportFormat::latex:
      return render_latex(model, options.standalone);
    case ExportFormat::html:
      return render_html(model);
    case ExportFormat::json:
      return render_json(model);
    case ExportFormat::svg:
      return render_plot_svg(model);
  }
  return {};
}

}  // namespace tabvar
