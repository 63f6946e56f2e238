/*
 * Defines numtab's options once, as a constant array in the order --help lists them, and hands the
 * array out as a span. parse_options walks this span to register each entry with the command-line
 * parser. Each entry's names, value name and help text go into --help as they stand. How an entry
 * is registered depends on its id, so every id in the array needs a case in parse_options or a
 * flag in flag_of.
 */
#include "numtab/option_table.h"

#include <array>

namespace numtab {

namespace {

// The names field is a comma-separated list, short name first, which the parser takes as given.
// The value_name is empty exactly where the value is none. parse_options appends the format names
// to the --format help, and shows the defaults of --format, --start and --step.
constexpr std::array kOptions = {
    OptionDefinition{OptionId::check, "--check", OptionValue::none, "",
                     "Report labels referenced but not defined, defined twice, never used, of "
                     "the wrong kind, and bad label fields"},
    OptionDefinition{
        OptionId::xref, "--xref", OptionValue::none, "",
        "For every unit, each label with its definition and the lines that reference it"},
    OptionDefinition{OptionId::format, "--format", OptionValue::format, "FORMAT", "Output format"},
    OptionDefinition{OptionId::jobs, "-j,--jobs", OptionValue::number, "N",
                     "Files read at once (default: the processors)"},
    OptionDefinition{OptionId::end_any_case, "--end-any-case", OptionValue::none, "",
                     "The listing also ends a module at a line that is an END statement in any "
                     "letter case, as --check ends units"},
    OptionDefinition{OptionId::strict, "--strict", OptionValue::none, "",
                     "End with status 1 when a warning was written (after the output)"},
    OptionDefinition{OptionId::no_warnings, "--no-warnings", OptionValue::none, "",
                     "Write no warnings about the input"},
    OptionDefinition{OptionId::renumber, "--renumber", OptionValue::none, "",
                     "Rewrite each unit's labels as START, START+STEP, ... in the order they "
                     "are defined, with every reference, and write the source"},
    OptionDefinition{OptionId::start, "--start", OptionValue::number, "N",
                     "First label of --renumber"},
    OptionDefinition{OptionId::step, "--step", OptionValue::number, "N",
                     "Step between --renumber's labels"},
    OptionDefinition{OptionId::in_place, "--in-place", OptionValue::none, "",
                     "--renumber replaces each file, whole or not at all, instead of writing it "
                     "on standard output"},
    OptionDefinition{OptionId::dry_run, "--dry-run", OptionValue::none, "",
                     "--renumber writes each unit's old and new labels and changes no file"},
    OptionDefinition{OptionId::help, "-h,--help", OptionValue::none, "",
                     "Print this help message and exit"},
    OptionDefinition{OptionId::version, "--version", OptionValue::none, "",
                     "Display program version information and exit"},
};

}  // namespace

// The span refers to the static array, so it stays valid for the whole run.
std::span<const OptionDefinition> option_definitions() {
  return kOptions;
}

}  // namespace numtab
