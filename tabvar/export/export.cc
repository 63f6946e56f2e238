#include "tabvar/export/export.h"

#include <array>

namespace tabvar {

namespace {

constexpr unsigned kPaper = kReadableNumbers | kTableContent;

constexpr std::array<OutputFormat, 9> kFormats = {{
    {"text", std::nullopt,
     "the fixed-column report, ISO 8859-1 with CR LF unless --encoding/--eol say otherwise",
     kTextOptions},
    {"csv", ExportFormat::csv, "RFC 4180 CSV, numbers at full precision", kTableContent},
    {"scsv", ExportFormat::scsv, "CSV with semicolons and decimal commas", kTableContent},
    {"markdown", ExportFormat::markdown, "pipe tables", kPaper},
    {"latex", ExportFormat::latex, "booktabs tables for a paper",
     kPaper | kStandalone | kLatexFloat},
    {"html", ExportFormat::html, "a page with the tables and the coefficient plot", kPaper},
    {"json", ExportFormat::json, "the comparison for scripts (tabvar.schema.json)", kTableContent},
    {"docx", ExportFormat::docx, "a Word document (Office Open XML)", kPaper},
    {"svg", ExportFormat::svg, "the coefficient plot alone", kReadableNumbers},
}};

}  // namespace

std::span<const OutputFormat> output_formats() {
  return kFormats;
}

const OutputFormat* output_format_named(std::string_view name) {
  for (const OutputFormat& format : kFormats) {
    if (format.name == name) return &format;
  }
  return nullptr;
}

std::string render_export(const ReportModel& model, ExportFormat format,
                          const ExportOptions& options) {
  switch (format) {
    case ExportFormat::csv:
      return render_csv(model, ',');
    case ExportFormat::scsv:
      return render_csv(model, ';');
    case ExportFormat::markdown:
      return render_markdown(model, options);
    case ExportFormat::latex:
      return render_latex(model, options);
    case ExportFormat::html:
      return render_html(model, options);
    case ExportFormat::json:
      return render_json(model);
    case ExportFormat::svg:
      return render_plot_svg(model, options);
    case ExportFormat::docx:
      return render_docx(model, options);
  }
  return {};
}

std::string render_summary_export(const SummaryTable& table, const ReportModel& model,
                                  ExportFormat format, const ExportOptions& options) {
  switch (format) {
    case ExportFormat::csv:
      return render_csv_summary(table, ',');
    case ExportFormat::scsv:
      return render_csv_summary(table, ';');
    case ExportFormat::markdown:
      return render_markdown_summary(table, options);
    case ExportFormat::latex:
      return render_latex_summary(table, options);
    case ExportFormat::html:
      return render_html_summary(table, model, options);
    case ExportFormat::json:
      return render_json_summary(table);
    case ExportFormat::svg:
      return render_plot_svg(model, options);
    case ExportFormat::docx:
      return render_docx_summary(table, options);
  }
  return {};
}

}  // namespace tabvar
