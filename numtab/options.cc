#include "numtab/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <thread>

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
    "standard error), or --strict and a warning; 2 usage error.\n"
    "\n"
    "See numtab(1) and docs/numtab.schema.json.";

unsigned processors() {
  return std::max(1u, std::thread::hardware_concurrency());
}

// What is wrong with the renumbering options of a command line, or "".
std::string renumber_usage_problem(const NumtabOptions& options, const std::string& format,
                                   bool start, bool step) {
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
  if (format != "text") return "--renumber writes the source itself: not with --format";
  const bool standard_input =
      options.files.empty() ||
      std::find(options.files.begin(), options.files.end(), "-") != options.files.end();
  if (options.in_place && standard_input) return "--in-place needs named files, not standard input";
  if (!options.in_place && !options.dry_run && options.files.size() > 1) {
    return "--renumber writes one file on standard output: name one file, or use --in-place";
  }
  return "";
}

}  // namespace

std::variant<NumtabOptions, int> parse_options(int argc, const char* const* argv,
                                               record_io::ByteSink& out, record_io::ByteSink& err) {
  CLI::App app(std::string(kDescription), "numtab");
  app.footer(std::string(kFooter));
  app.set_version_flag("--version", std::string("numtab ") + PROGRAM_VERSION);

  NumtabOptions options;
  options.jobs = processors();
  std::string format = "text";
  app.add_flag("--check", options.check,
               "Report labels referenced but not defined, defined twice, never used, of the "
               "wrong kind, and bad label fields");
  app.add_flag("--xref", options.xref,
               "For every unit, each label with its definition and the lines that reference it");
  app.add_option("--format", format, "Output format: text or json")
      ->check(CLI::IsMember({"text", "json"}))
      ->type_name("FORMAT")
      ->capture_default_str();
  app.add_option("-j,--jobs", options.jobs, "Files read at once (default: the processors)")
      ->check(CLI::Range(1u, 1024u))
      ->type_name("N");
  app.add_flag("--end-any-case", options.end_any_case,
               "The listing also ends a module at a line that is an END statement in any letter "
               "case, as --check ends units");
  app.add_flag("--strict", options.strict,
               "End with status 1 when a warning was written (after the output)");
  bool no_warnings = false;
  app.add_flag("--no-warnings", no_warnings, "Write no warnings about the input");
  app.add_flag("--renumber", options.renumber,
               "Rewrite each unit's labels as START, START+STEP, ... in the order they are "
               "defined, with every reference, and write the source");
  const auto* start = app.add_option("--start", options.start, "First label of --renumber")
                          ->check(CLI::Range(1u, 99999u))
                          ->type_name("N")
                          ->capture_default_str();
  const auto* step = app.add_option("--step", options.step, "Step between --renumber's labels")
                         ->check(CLI::Range(1u, 99999u))
                         ->type_name("N")
                         ->capture_default_str();
  app.add_flag("--in-place", options.in_place,
               "--renumber replaces each file, whole or not at all, instead of writing it on "
               "standard output");
  app.add_flag("--dry-run", options.dry_run,
               "--renumber writes each unit's old and new labels and changes no file");
  app.add_option("files", options.files, "Source files; - is standard input")->type_name("FILE");

  const auto usage_error = [&](const std::string& what) {
    return record_io::report_usage_error("numtab", what, err);
  };
  const auto answer = [&](const std::string& text) {
    return record_io::write_answer("numtab", text, out, err);
  };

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
    return usage_error("--strict needs the warnings that --no-warnings silences");
  }
  if (const std::string problem =
          renumber_usage_problem(options, format, start->count() > 0, step->count() > 0);
      !problem.empty()) {
    return usage_error(problem);
  }
  options.format = format == "json" ? OutputFormat::json : OutputFormat::text;
  options.warnings = !no_warnings;
  return options;
}

}  // namespace numtab
