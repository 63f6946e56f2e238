/*
 * Routes every export through one constant table of output formats. Each entry pairs a
 * command-line name with its ExportFormat, a description, option bits and writers for the full and
 * summary tables. Small adapters give each renderer one of the two writer signatures and drop the
 * arguments it does not take. Lookups go by name for the command line and by ExportFormat for
 * rendering.
 */
#include "tabvar/export/export.h"

#include <array>
#include <stdexcept>

namespace tabvar {

namespace {

// Markdown, HTML and Word accept exactly these options, and LaTeX adds kStandalone and kLatexFloat
// to them.
constexpr unsigned kPaper = kReadableNumbers | kTableContent;

// The writers as the table holds them: one signature for each table.
template <char kSeparator>
std::string csv_full(const ReportModel& model, const ExportOptions& options) {
  return render_csv(model, kSeparator, options);
}
template <char kSeparator>
std::string csv_summary(const SummaryTable& table, const ReportModel&, const ExportOptions&) {
  // The CSV summary uses neither the model nor the options.
  return render_csv_summary(table, kSeparator);
}
std::string markdown_summary(const SummaryTable& table, const ReportModel&,
                             const ExportOptions& options) {
  return render_markdown_summary(table, options);
}
std::string latex_summary(const SummaryTable& table, const ReportModel&,
                          const ExportOptions& options) {
  return render_latex_summary(table, options);
}
std::string json_full(const ReportModel& model, const ExportOptions& options) {
  return render_json(model, options);
}
std::string json_summary(const SummaryTable& table, const ReportModel&, const ExportOptions&) {
  return render_json_summary(table);
}
std::string docx_summary(const SummaryTable& table, const ReportModel&,
                         const ExportOptions& options) {
  return render_docx_summary(table, options);
}
// The plot draws the model whichever table is asked for.
std::string plot_of_summary(const SummaryTable&, const ReportModel& model,
                            const ExportOptions& options) {
  return render_plot_svg(model, options);
}

// The text entry alone has no ExportFormat and no writers. Each of the eight ExportFormat values
// appears in exactly one entry, which entry_of relies on. The span from output_formats lists the
// entries in this order.
constexpr std::array<OutputFormat, 9> kFormats = {{
    {"text", std::nullopt,
     "the fixed-column report, ISO 8859-1 with CR LF unless --encoding/--eol say otherwise",
     kTextOptions},
    {"csv", ExportFormat::csv, "RFC 4180 CSV, numbers at full precision", kTableContent,
     csv_full<','>, csv_summary<','>},
    {"scsv", ExportFormat::scsv, "CSV with semicolons and decimal commas", kTableContent,
     csv_full<';'>, csv_summary<';'>},
    {"markdown", ExportFormat::markdown, "pipe tables", kPaper, render_markdown, markdown_summary},
    {"latex", ExportFormat::latex, "booktabs tables for a paper",
     kPaper | kStandalone | kLatexFloat, render_latex, latex_summary},
    {"html", ExportFormat::html, "a page with the tables and the coefficient plot", kPaper,
     render_html, render_html_summary},
    {"json", ExportFormat::json, "the comparison for scripts (tabvar.schema.json)", kTableContent,
     json_full, json_summary},
    {"docx", ExportFormat::docx, "a Word document (Office Open XML)", kPaper, render_docx,
     docx_summary},
    {"svg", ExportFormat::svg, "the coefficient plot alone", kReadableNumbers, render_plot_svg,
     plot_of_summary},
}};

// A text entry's empty format never equals an ExportFormat, so only the writer entries can match.
// An enum value with no entry is a programming error rather than bad input, hence logic_error.
const OutputFormat& entry_of(ExportFormat format) {
  for (const OutputFormat& entry : kFormats) {
    if (entry.format == format) return entry;
  }
  throw std::logic_error("an export format without an entry in the table of formats");
}

}  // namespace

// The span views the namespace-scope constexpr array, so it stays valid for the whole run.
std::span<const OutputFormat> output_formats() {
  return kFormats;
}

// The match is exact and case-sensitive. "text" is found here, but because it has no ExportFormat
// it cannot reach render_export.
const OutputFormat* output_format_named(std::string_view name) {
  for (const OutputFormat& format : kFormats) {
    if (format.name == name) return &format;
  }
  return nullptr;
}

std::string render_export(const ReportModel& model, ExportFormat format,
                          const ExportOptions& options) {
  // Every entry that has an ExportFormat sets both writers, so this call never goes through a null
  // pointer.
  return entry_of(format).full(model, options);
}

std::string render_summary_export(const SummaryTable& table, const ReportModel& model,
                                  ExportFormat format, const ExportOptions& options) {
  // For svg the summary writer ignores the table and plots `model`.
  return entry_of(format).summary(table, model, options);
}

}  // namespace tabvar
