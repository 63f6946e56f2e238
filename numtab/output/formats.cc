/*
 * Keeps the single table of output formats, in the order --help lists them, and looks entries up
 * by enum value or by the name --format takes. Each entry carries the factory that makes that
 * format's printer.
 */
#include "numtab/output/formats.h"

#include <array>

#include "numtab/output/json_printer.h"
#include "numtab/output/sarif_printer.h"
#include "numtab/output/text_printer.h"

namespace numtab::output {

namespace {

constexpr std::array kFormats = {
    FormatDefinition{OutputFormat::text, "text",
                     "the listing (ISO 8859-1, CR LF), or findings and cross-reference tables",
                     make_text_printer},
    FormatDefinition{OutputFormat::json, "json",
                     "one JSON document (UTF-8), described by docs/numtab.schema.json",
                     make_json_printer},
    FormatDefinition{OutputFormat::sarif, "sarif",
                     "the findings of --check and the files that cannot be read as one SARIF "
                     "2.1.0 log (UTF-8)",
                     make_sarif_printer},
};

}  // namespace

std::span<const FormatDefinition> output_formats() {
  return kFormats;
}

const FormatDefinition& format_definition(OutputFormat format) {
  for (const FormatDefinition& definition : kFormats) {
    if (definition.format == format) return definition;
  }
  // A value that matches no entry falls back to the first entry, the text format, rather than
  // failing.
  return kFormats.front();
}

const FormatDefinition* format_named(std::string_view name) {
  for (const FormatDefinition& definition : kFormats) {
    // The name must match exactly: "JSON" finds nothing.
    if (definition.name == name) return &definition;
  }
  return nullptr;
}

}  // namespace numtab::output
