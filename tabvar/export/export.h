// The comparison in formats other than the fixed-column text report, each
// rendered whole from the report model into one string of UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tabvar/model/report_model.h"

namespace tabvar {

enum class ExportFormat : std::uint8_t { csv, scsv, markdown, latex, html, json, svg };

struct ExportOptions {
  bool standalone = false;  // latex: a whole compilable document
};

// "csv" -> ExportFormat::csv, ...; nothing for "text" or an unknown name.
std::optional<ExportFormat> export_format_named(std::string_view name);

std::string render_export(const ReportModel& model, ExportFormat format,
                          const ExportOptions& options);

// One renderer per format (tabvar/export/<format>.cc).
std::string render_csv(const ReportModel& model, char separator);  // ',' csv, ';' scsv
std::string render_markdown(const ReportModel& model);
std::string render_latex(const ReportModel& model, bool standalone);
std::string render_html(const ReportModel& model);
std::string render_json(const ReportModel& model);
std::string render_plot_svg(const ReportModel& model);  // also inlined by render_html

}  // namespace tabvar
