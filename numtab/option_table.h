// numtab's options, each defined once: its names, its value and its line
// of --help. The command line is parsed from this table, --help is
// written from it, and the tests check the bash completion and the
// manual page against it, so that the four cannot disagree.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace numtab {

enum class OptionId : std::uint8_t {
  check,
  xref,
  format,
  jobs,
  end_any_case,
  strict,
  no_warnings,
  renumber,
  start,
  step,
  in_place,
  dry_run,
  help,
  version,
};

// What follows the option on the command line.
enum class OptionValue : std::uint8_t {
  none,    // a flag
  number,  // a number to type
  format,  // the name of an output format (output/formats.h)
};

struct OptionDefinition {
  OptionId id;
  std::string_view names;  // "-j,--jobs": short name first, comma-separated
  OptionValue value;
  std::string_view value_name;  // "N" in --help; empty for a flag
  std::string_view help;        // its line of --help
};

// In the order --help and the manual page list them.
std::span<const OptionDefinition> option_definitions();

}  // namespace numtab
