// The comparison in formats other than the fixed-column text report, each
// rendered whole from the report model (the full table) or from its
// summary view into one string: UTF-8 text, or the bytes of a Word
// document.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tabvar/model/report_model.h"
#include "tabvar/model/summary_table.h"
#include "tabvar/model/table_options.h"

namespace tabvar {

enum class ExportFormat : std::uint8_t { csv, scsv, markdown, latex, html, json, svg, docx };

struct ExportOptions {
  bool standalone = false;  // latex: a whole compilable document
  TableOptions table;       // which table, its rows, names and numbers
  std::string caption;      // latex: a table float with this caption
  std::string latex_label;  // latex: the float's \label
};

// What the command line may ask of one output format.
enum FormatOption : unsigned {
  kTextOptions = 1u << 0,      // --encoding, --eol (the fixed-column report)
  kStandalone = 1u << 1,       // --standalone
  kLatexFloat = 1u << 2,       // --caption, --latex-label
  kReadableNumbers = 1u << 3,  // --digits, --decimal-mark
  kTableContent = 1u << 4,     // --table and the content options
};

using FullTableWriter = std::string (*)(const ReportModel&, const ExportOptions&);
using SummaryWriter = std::string (*)(const SummaryTable&, const ReportModel&,
                                      const ExportOptions&);

// One output format: its name on the command line, what it writes, the
// options it accepts and its writers of each table. The option parser,
// --help and the renderers read this one table; tests hold the bash
// completion and the manual page to --help.
struct OutputFormat {
  std::string_view name;
  std::optional<ExportFormat> format;  // nothing: the fixed-column text report
  std::string_view description;
  unsigned options;
  FullTableWriter full = nullptr;  // both null for the text report
  SummaryWriter summary = nullptr;
};
std::span<const OutputFormat> output_formats();

// The entry named `name`; nothing for an unknown name.
const OutputFormat* output_format_named(std::string_view name);

std::string render_export(const ReportModel& model, ExportFormat format,
                          const ExportOptions& options);
// The summary table; `model` is what it views (the plot draws from it).
std::string render_summary_export(const SummaryTable& table, const ReportModel& model,
                                  ExportFormat format, const ExportOptions& options);

// One renderer per format and table (tabvar/export/<format>*.cc).
// ',' csv, ';' scsv.
std::string render_csv(const ReportModel& model, char separator, const ExportOptions& options = {});
std::string render_markdown(const ReportModel& model, const ExportOptions& options = {});
std::string render_latex(const ReportModel& model, const ExportOptions& options = {});
std::string render_html(const ReportModel& model, const ExportOptions& options = {});
std::string render_json(const ReportModel& model, const ExportOptions& options = {});
std::string render_docx(const ReportModel& model, const ExportOptions& options = {});
// The coefficient plot; also inlined by render_html.
std::string render_plot_svg(const ReportModel& model, const ExportOptions& options = {});

std::string render_csv_summary(const SummaryTable& table, char separator);
std::string render_markdown_summary(const SummaryTable& table, const ExportOptions& options);
std::string render_latex_summary(const SummaryTable& table, const ExportOptions& options);
std::string render_html_summary(const SummaryTable& table, const ReportModel& model,
                                const ExportOptions& options);
std::string render_json_summary(const SummaryTable& table);
std::string render_docx_summary(const SummaryTable& table, const ExportOptions& options);

}  // namespace tabvar
