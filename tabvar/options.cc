#include "tabvar/options.h"

#include <CLI/CLI.hpp>
#include <map>
#include <string>
#include <vector>

#include "record_io/fatal_error.h"

namespace tabvar {

namespace {

constexpr std::string_view kDescription =
    "Writes the side-by-side comparison of up to ten estimated variants of a\n"
    "Box-Cox regression model, in French or in English.\n"
    "\n"
    "Standard input holds, one item a line and in this order: the control card\n"
    "(namelist group &CARD ... /), NEQ reference-variable names, NDT\n"
    "heteroskedasticity-variable names, the definitions file name, and one\n"
    "results file name per variant. Files are only read, never created.\n";

constexpr std::string_view kFooter =
    "Formats: text (the fixed-column report, ISO 8859-1 with CR LF unless\n"
    "--encoding/--eol say otherwise), csv, scsv (semicolons, decimal commas),\n"
    "markdown, latex, html (a page with the coefficient plot), json\n"
    "(described by tabvar.schema.json), svg (the coefficient plot alone).\n"
    "\n"
    "Warnings about input that looks wrong (a UTF-8 file, a tab, a blank\n"
    "definitions record, records left unread, an unknown X_ref...) go to\n"
    "standard error, one line each: tabvar: warning: FILE, record N: ...\n"
    "\n"
    "Exit status: 0 output written (or list-only run); 1 fatal error, one line\n"
    "on standard error, or a warning with --strict, or an error found by\n"
    "--check; 2 a name a results file uses is not defined (the message on\n"
    "standard output for the text report without --output, and on standard\n"
    "error), or a usage error.\n"
    "\n"
    "See tabvar(1), docs/input-formats.md and docs/exports.md.";

}  // namespace

std::variant<RunOptions, int> parse_options(int argc, const char* const* argv,
                                            record_io::ByteSink& out, record_io::ByteSink& err) {
  CLI::App app(std::string(kDescription), "tabvar");
  app.footer(std::string(kFooter));
  app.set_version_flag("--version", std::string("tabvar ") + PROGRAM_VERSION);

  std::string format = "text";
  std::string encoding = "latin1";
  std::string eol = "crlf";
  RunOptions options;
  std::string output;
  app.add_option("-f,--format", format, "Output format")
      ->check(CLI::IsMember({"text", "csv", "scsv", "markdown", "latex", "html", "json", "svg"}))
      ->type_name("FORMAT")
      ->capture_default_str();
  CLI::Option* encoding_option =
      app.add_option("--encoding", encoding, "Text report only: latin1 or utf-8")
          ->check(CLI::IsMember({"latin1", "utf-8"}))
          ->type_name("ENC")
          ->capture_default_str();
  CLI::Option* eol_option = app.add_option("--eol", eol, "Text report only: line end, crlf or lf")
                                ->check(CLI::IsMember({"crlf", "lf"}))
                                ->type_name("EOL")
                                ->capture_default_str();
  CLI::Option* standalone_option = app.add_flag("--standalone", options.export_options.standalone,
                                                "LaTeX only: a whole compilable document");
  CLI::Option* output_option =
      app.add_option("-o,--output", output,
                     "Write to FILE (whole or not at all) instead of standard output")
          ->type_name("FILE");

  app.add_flag("--strict", options.strict,
               "A run that warned about its input ends with status 1 (with --output, nothing "
               "is written)");
  app.add_flag("--no-warnings", options.no_warnings,
               "Do not write warnings about suspect input on standard error");
  CLI::Option* check_option =
      app.add_flag("--check", options.check_only,
                   "Validate the inputs: report every warning and error, write no report");

  const auto usage_error = [&](const std::string& what) {
    return record_io::report_usage_error("tabvar", what, err);
  };
  const auto answer = [&](const std::string& text) {
    return record_io::write_answer("tabvar", text, out, err);
  };

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForVersion&) {
    return answer(std::string("tabvar ") + PROGRAM_VERSION + "\n");
  } catch (const CLI::Success&) {
    return answer(app.help());
  } catch (const CLI::ParseError& error) {
    return usage_error(error.what());
  }
  // Options of one format alone are refused with another.
  if (format != "text" && (encoding_option->count() > 0 || eol_option->count() > 0)) {
    return usage_error("--encoding and --eol apply to --format text only");
  }
  if (format != "latex" && standalone_option->count() > 0) {
    return usage_error("--standalone applies to --format latex only");
  }
  if (check_option->count() > 0 && (format != "text" || output_option->count() > 0 ||
                                    encoding_option->count() > 0 || eol_option->count() > 0)) {
    return usage_error(
        "--check writes no report: it takes no --format, --output, --encoding "
        "or --eol");
  }
  if (output_option->count() > 0 && output.empty()) {
    return usage_error("--output: the file name is empty");
  }

  options.format = export_format_named(format);
  options.encoding = encoding == "utf-8" ? TextEncoding::utf8 : TextEncoding::latin1;
  options.line_end = eol == "lf" ? record_io::LineEnd::lf : record_io::LineEnd::crlf;
  if (!output.empty()) options.output_file = output;
  return options;
}

}  // namespace tabvar
