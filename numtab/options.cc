/*
 * Builds numtab's command-line parser with CLI11 from the option table and parses argv into
 * NumtabOptions, or else into an exit status. Each table entry becomes a help or version flag, a
 * range-checked option bound to a field or a local, or a plain flag bound through flag_of. After
 * parsing, the checks CLI11 is not given are made here: --strict against --no-warnings, then the
 * renumbering rules. --help and --version are answered on out, and every parse or usage error
 * becomes one message on err.
 */
#include "numtab/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "numtab/option_table.h"
#include "numtab/output/formats.h"
#include "record_io/fatal_error.h"
#include "record_io/program.h"

namespace numtab {

namespace {

constexpr std::string_view kDescription =
    "Lists, for every module of fixed-form source files (label in columns 1-5,\n"
    "continuation mark in column 6, statement in columns 7-72, modules ending\n"
    "with a lower-case 'end' line), a header with the module's first line, its\n"
    "numbers of lines and of labelled lines, and its statement labels sorted in\n"
    "ascending order, ten to a line: ISO 8859-1 text with CR LF line ends.\n"
    "With no FILE, or with -, standard input is read. With --check or --xref,\n"
    "units end at their END statement, in any letter case; with --end-any-case,\n"
    "so do the listing's modules.\n";

constexpr std::string_view kFooter =
    "Findings (--check), one a line: FILE:LINE:COLUMN: error|warning: MESSAGE,\n"
    "then the counts of errors and warnings on standard error.\n"
    "\n"
    "Warnings about input that looks wrong (a binary file, a tab-format source,\n"
    "a module without its end line, blank or comment lines after the last end\n"
    "line), one a line on standard error, change neither the output nor the\n"
    "exit status: numtab: warning: FILE, record N[, column C]: MESSAGE\n"
    "\n"
    "--renumber writes the renumbered source of one FILE on standard output, or\n"
    "replaces each FILE with --in-place; a file with a unit that cannot be\n"
    "renumbered (label errors, no room for a longer label) is not written.\n"
    "\n"
    "Exit status: 0 done (warnings alone do not fail); 1 --check found an\n"
    "error, --renumber left a file unwritten, a fatal error (one line on\n"
    "standard error), or --strict and a warning; 2 a file could not be read\n"
    "(the others were done), or a usage error.\n"
    "\n"
    "See numtab(1) and docs/numtab.schema.json.";

// hardware_concurrency returns 0 when the count is unknown, so at least one job is kept. This
// value is the default of --jobs.
unsigned processors() {
  return std::max(1u, std::thread::hardware_concurrency());
}

// What is wrong with the renumbering options of a command line, or "".
std::string renumber_usage_problem(const NumtabOptions& options, const std::string& format,
                                   bool start, bool step) {
  // Without --renumber, each of its companion options is an error. The first one found in this
  // order is the message returned.
  if (!options.renumber) {
    if (start) return "--start needs --renumber";
    if (step) return "--step needs --renumber";
    if (options.in_place) return "--in-place needs --renumber";
    if (options.dry_run) return "--dry-run needs --renumber";
    return "";
  }
  if (options.check || options.xref) {
    return "--renumber writes no findings: not with --check or --xref";
  }
  // Only the name is compared, so an explicit --format text passes.
  if (format != "text") return "--renumber writes the source itself: not with --format";
  // Standard input is read when no file is named or when any file is "-", and --in-place has no
  // file to replace in that case.
  const bool standard_input =
      options.files.empty() ||
      std::find(options.files.begin(), options.files.end(), "-") != options.files.end();
  if (options.in_place && standard_input) return "--in-place needs named files, not standard input";
  // Without --in-place the source goes to standard output, which fits one file. --dry-run writes
  // no source, so it accepts several files.
  if (!options.in_place && !options.dry_run && options.files.size() > 1) {
    return "--renumber writes one file on standard output: name one file, or use --in-place";
  }
  return "";
}

// "text or json": the names of the output formats.
std::string format_choices() {
  // For the names text and json: i=0 appends "text"; i=1 is the last, so it appends " or " and
  // then "json", giving "text or json". Three names a, b, c would give "a, b or c".
  std::string text;
  const auto formats = output::output_formats();
  for (std::size_t i = 0; i < formats.size(); ++i) {
    if (i > 0) text += i + 1 == formats.size() ? " or " : ", ";
    text += formats[i].name;
  }
  return text;
}

// Where the value of each flag goes.
bool* flag_of(OptionId id, NumtabOptions& options, bool& no_warnings) {
  // no_warnings goes to the caller's local rather than to a field, because options keeps its
  // inverse in warnings, which is set after parsing.
  switch (id) {
    case OptionId::check:
      return &options.check;
    case OptionId::xref:
      return &options.xref;
    case OptionId::end_any_case:
      return &options.end_any_case;
    case OptionId::strict:
      return &options.strict;
    case OptionId::no_warnings:
      return &no_warnings;
    case OptionId::renumber:
      return &options.renumber;
    case OptionId::in_place:
      return &options.in_place;
    case OptionId::dry_run:
      return &options.dry_run;
    default:
      return nullptr;
  }
}

}  // namespace

std::variant<NumtabOptions, int> parse_options(int argc, const char* const* argv,
                                               record_io::ByteSink& out, record_io::ByteSink& err) {
  CLI::App app(std::string(kDescription), "numtab");
  app.footer(std::string(kFooter));

  NumtabOptions options;
  // These defaults are set before registration, so a given option overwrites them and
  // capture_default_str shows them in --help.
  options.jobs = processors();
  std::string format(output::output_formats().front().name);
  bool no_warnings = false;
  // These are kept so that, after parsing, count() tells whether --start or --step appeared at
  // all. Their default values alone cannot tell that.
  const CLI::Option* start = nullptr;
  const CLI::Option* step = nullptr;
  // IsMember accepts only these names, which is why format_named below always finds one.
  std::vector<std::string> format_names;
  for (const output::FormatDefinition& definition : output::output_formats()) {
    format_names.emplace_back(definition.name);
  }
  for (const OptionDefinition& option : option_definitions()) {
    const std::string names(option.names);
    const std::string help(option.help);
    switch (option.id) {
      case OptionId::help:
        app.set_help_flag(names, help);
        break;
      case OptionId::version:
        app.set_version_flag(names, std::string("numtab ") + PROGRAM_VERSION, help);
        break;
      case OptionId::format:
        app.add_option(names, format, help + ": " + format_choices())
            ->check(CLI::IsMember(format_names))
            ->type_name(std::string(option.value_name))
            ->capture_default_str();
        break;
      case OptionId::jobs:
        app.add_option(names, options.jobs, help)
            ->check(CLI::Range(1u, 1024u))
            ->type_name(std::string(option.value_name));
        break;
      // --start and --step share one registration: the id chooses both the field bound and the
      // pointer kept, and each takes 1 to 99999.
      case OptionId::start:
      case OptionId::step:
        (option.id == OptionId::start ? start : step) =
            app.add_option(names, option.id == OptionId::start ? options.start : options.step, help)
                ->check(CLI::Range(1u, 99999u))
                ->type_name(std::string(option.value_name))
                ->capture_default_str();
        break;
      default:
        app.add_flag(names, *flag_of(option.id, options, no_warnings), help);
        break;
    }
  }
  app.add_option("files", options.files, "Source files; - is standard input")->type_name("FILE");

  const auto usage_error = [&](const std::string& what) {
    return record_io::report_usage_error("numtab", what, err);
  };
  const auto answer = [&](const std::string& text) {
    return record_io::write_answer("numtab", text, out, err);
  };

  // CLI11 signals --version and --help by exceptions derived from Success. CallForVersion is
  // therefore caught first, or the Success handler would print help for --version too.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForVersion&) {
    return answer(std::string("numtab ") + PROGRAM_VERSION + "\n");
  } catch (const CLI::Success&) {
    return answer(app.help());
  } catch (const CLI::ParseError& error) {
    return usage_error(error.what());
  }
  // Checked here rather than by CLI11, whose "Excludes:" in --help would
  // read as a value of the option.
  if (options.strict && no_warnings) {
    return usage_error(
        "--strict and --no-warnings cannot be given together: --strict fails on warnings that "
        "--no-warnings would hide");
  }
  // start and step are never null here, because the table holds both ids and the loop registered
  // them.
  if (const std::string problem =
          renumber_usage_problem(options, format, start->count() > 0, step->count() > 0);
      !problem.empty()) {
    return usage_error(problem);
  }
  options.format = output::format_named(format)->format;
  // The options hold whether warnings are wanted, the inverse of the --no-warnings flag.
  options.warnings = !no_warnings;
  return options;
}

}  // namespace numtab
