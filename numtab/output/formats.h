// numtab's output formats, one entry each: the name --format takes, what
// it writes, and its printer. The command line, --help, the completion
// and the manual page all take the list from here.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "numtab/output/printer.h"

namespace numtab {

enum class OutputFormat : std::uint8_t { text, json, sarif };

namespace output {

struct FormatDefinition {
  OutputFormat format;
  std::string_view name;         // "json"
  std::string_view description;  // one line of --help
  std::unique_ptr<Printer> (*make_printer)(const RunKind& kind);
};

// In the order --help lists them; the first is the default.
std::span<const FormatDefinition> output_formats();

const FormatDefinition& format_definition(OutputFormat format);
// nullptr for a name that is no format.
const FormatDefinition* format_named(std::string_view name);

}  // namespace output

}  // namespace numtab
