/*
 * Turns tabvar's command line into RunOptions, or into an exit status when the command line was
 * all the run. CLI11 first parses into local strings and a TableArguments. Checks that run in a
 * fixed order then refuse options that the chosen format or table kind does not take. Last, the
 * table texts are converted into ExportOptions, with each text turned into ISO 8859-1. A
 * CLI::ValidationError thrown by a converter becomes a usage error, just as a CLI11 parse error
 * does. Help and version text go to `out`; every refusal is one line on `err`.
 */
#include "tabvar/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "record_io/fatal_error.h"
#include "tabvar/model/summary_table.h"
#include "tabvar/model/text.h"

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

constexpr std::string_view kFooterTail =
    "\n"
    "--table summary: one column per variant, each coefficient with its\n"
    "significance marks and the --statistic under it, a footer of --gof rows\n"
    "and a note. --keep/--drop take glob patterns on block names, variable\n"
    "names and row keys, applied in order.\n"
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

// Builds the help footer: one line per entry of output_formats(), in the order that function
// gives, and then the fixed tail text.
std::string footer() {
  std::string text = "Formats:\n";
  for (const OutputFormat& format : output_formats()) {
    std::string name(format.name);
    // Pads the name to 10 columns so that the descriptions line up: "latex" becomes "latex"
    // followed by five blanks. A longer name is kept whole.
    name.resize(std::max<std::size_t>(name.size(), 10), ' ');
    text += "  " + name + std::string(format.description) + "\n";
  }
  return text + std::string(kFooterTail);
}

std::vector<std::string> format_names() {
  std::vector<std::string> names;
  for (const OutputFormat& format : output_formats()) names.emplace_back(format.name);
  return names;
}

// Command-line texts are UTF-8; the model's are ISO 8859-1.
std::string latin1_option(const std::string& option, const std::string& utf8) {
  // A refused text becomes a CLI::ValidationError that names the option; parse_options turns it
  // into a usage error.
  std::optional<std::string> text = latin1_from_utf8(utf8);
  if (!text) {
    throw CLI::ValidationError(option, "\"" + utf8 +
                                           "\" is not UTF-8 text of ISO 8859-1 characters "
                                           "(the report's character set)");
  }
  return *text;
}

// Splits at every comma and keeps empty items: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty item. The last item runs to the end because substr with npos takes the rest.
std::vector<std::string> comma_list(const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    items.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return items;
    start = comma + 1;
  }
}

// The whole text must be a number: "0.05" is accepted, while "0.05x", " 0.05" and "" are refused
// because from_chars either fails or stops before the end.
std::optional<double> number_of(const std::string& text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> integer_of(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Each level must lie strictly between 0 and 1 and appear only once. The order given is kept:
// "0.10,0.05,0.01" gives three levels, "0.1,1" is refused at "1", and "0.05,0.05" is refused as
// given twice.
std::vector<double> star_levels(const std::string& text) {
  std::vector<double> levels;
  for (const std::string& item : comma_list(text)) {
    const std::optional<double> level = number_of(item);
    if (!level || !(*level > 0.0 && *level < 1.0)) {
      throw CLI::ValidationError("--stars", "\"" + item + "\" is not a level between 0 and 1");
    }
    if (std::find(levels.begin(), levels.end(), *level) != levels.end()) {
      throw CLI::ValidationError("--stars", "the level " + item + " is given twice");
    }
    levels.push_back(*level);
  }
  return levels;
}

// Splits at the last '=', so the title may hold '=' itself. "Wages=2-4" gives columns 2 to 4.
// "Wages=3" has no dash, so LAST is FIRST and the group covers column 3. "Wages=-2" gives an empty
// FIRST, which integer_of refuses. "Wages=4-2" is refused because LAST is below FIRST.
ColumnGroup column_group(const std::string& text) {
  const std::size_t equals = text.rfind('=');
  const auto refuse = [&] {
    return CLI::ValidationError("--group", "\"" + text +
                                               "\" is not TITLE=FIRST-LAST (columns "
                                               "numbered from 1, FIRST <= LAST)");
  };
  if (equals == std::string::npos) throw refuse();
  const std::string range = text.substr(equals + 1);
  const std::size_t dash = range.find('-');
  const std::optional<int> first = integer_of(range.substr(0, dash));
  const std::optional<int> last =
      dash == std::string::npos ? first : integer_of(range.substr(dash + 1));
  if (!first || !last || *first < 1 || *last < *first) throw refuse();
  return {latin1_option("--group", text.substr(0, equals)), *first, *last};
}

// Splits at the first '=', so NAME holds no '=' and TEXT may. "=x" is refused for its empty NAME.
// Only TEXT is converted to ISO 8859-1; NAME is kept as given.
Relabel relabel(const std::string& text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) {
    throw CLI::ValidationError("--label", "\"" + text + "\" is not NAME=TEXT");
  }
  return {text.substr(0, equals), latin1_option("--label", text.substr(equals + 1))};
}

// Marks each numeral given: "I,III" gives {true, false, true}. A repeated numeral sets the same
// flag again. Any other item is refused, and so is an empty item such as the one from "I,".
std::array<bool, 3> parts_of(const std::string& text) {
  std::array<bool, 3> parts{};
  for (const std::string& item : comma_list(text)) {
    static constexpr std::array<std::string_view, 3> kNumerals = {"I", "II", "III"};
    const auto found = std::find(kNumerals.begin(), kNumerals.end(), item);
    if (found == kNumerals.end()) {
      throw CLI::ValidationError("--parts", "\"" + item + "\" is not I, II or III");
    }
    parts[static_cast<std::size_t>(found - kNumerals.begin())] = true;
  }
  return parts;
}

// Keys are kept in the order given. Each must be one of general_statistic_keys(), the PART III row
// keys.
std::vector<std::string> gof_keys(const std::string& text) {
  const std::vector<std::string_view> known = general_statistic_keys();
  std::vector<std::string> keys = comma_list(text);
  for (const std::string& key : keys) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      throw CLI::ValidationError("--gof", "\"" + key +
                                              "\" is not a PART III row key (observations, "
                                              "log_likelihood, pseudo_r2, ...: see tabvar(1))");
    }
  }
  return keys;
}

// The texts the table options took from the command line, before they are
// checked and converted.
struct TableArguments {
  std::string table = "full";
  std::string model_names;
  std::vector<std::string> groups;
  std::string statistic = "t";
  std::string stars;
  bool no_stars = false;
  std::string gof;
  // -1 only holds the place: t.digits is set only when --digits was given, and CLI::Range keeps a
  // given value within 0 to 12.
  int digits = -1;
  std::string decimal_mark;
  std::vector<std::string> keep;
  std::vector<std::string> drop;
  std::vector<std::string> labels;
  std::string parts;
  std::string title;
  std::string note;
};

// The options given, in the order given, among `wanted`.
std::vector<const CLI::Option*> given_in_order(const CLI::App& app,
                                               std::initializer_list<const CLI::Option*> wanted) {
  // CLI11's parse_order lists an option once for each time it was given. A repeated --keep
  // therefore appears here as often as it holds patterns, and parse_options relies on this to pair
  // each occurrence with its pattern.
  std::vector<const CLI::Option*> order;
  for (const CLI::Option* option : app.parse_order()) {
    if (std::find(wanted.begin(), wanted.end(), option) != wanted.end()) order.push_back(option);
  }
  return order;
}

}  // namespace

// Returns the answer's status for --help and --version, and a usage status for a parse error or a
// refused combination. Otherwise it returns options whose export texts are already in ISO 8859-1.
std::variant<RunOptions, int> parse_options(int argc, const char* const* argv,
                                            record_io::ByteSink& out, record_io::ByteSink& err) {
  CLI::App app(std::string(kDescription), "tabvar");
  app.footer(footer());
  app.set_version_flag("--version", std::string("tabvar ") + PROGRAM_VERSION);

  // The defaults of the text report, shown in the help through capture_default_str.
  std::string format = "text";
  std::string encoding = "latin1";
  std::string eol = "crlf";
  RunOptions options;
  ExportOptions& exports = options.export_options;
  std::string output;
  TableArguments table;
  app.add_option("-f,--format", format, "Output format")
      ->check(CLI::IsMember(format_names()))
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
  CLI::Option* standalone_option =
      app.add_flag("--standalone", exports.standalone, "LaTeX only: a whole compilable document");
  CLI::Option* output_option =
      app.add_option("-o,--output", output,
                     "Write to FILE (whole or not at all) instead of standard output")
          ->type_name("FILE");

  // What the exported table holds.
  CLI::Option* table_option =
      app.add_option("--table", table.table, "Exports: full (every row of the report) or summary")
          ->check(CLI::IsMember({"full", "summary"}))
          ->type_name("TABLE")
          ->capture_default_str();
  CLI::Option* names_option = app.add_option("--model-names", table.model_names,
                                             "Column titles, one per variant, separated by commas")
                                  ->type_name("A,B,...");
  CLI::Option* group_option =
      app.add_option("--group", table.groups,
                     "Summary: a header spanning columns FIRST to LAST (repeatable)")
          ->type_name("TITLE=FIRST-LAST");
  CLI::Option* statistic_option =
      app.add_option("--statistic", table.statistic,
                     "Summary: under each coefficient, t, se, p, ci or none")
          ->check(CLI::IsMember({"t", "se", "p", "ci", "none"}))
          ->type_name("STAT")
          ->capture_default_str();
  CLI::Option* stars_option =
      app.add_option("--stars", table.stars,
                     "Summary: significance levels of the marks (default 0.10,0.05,0.01)")
          ->type_name("LEVELS");
  CLI::Option* no_stars_option =
      app.add_flag("--no-stars", table.no_stars, "Summary: no significance marks");
  CLI::Option* gof_option = app.add_option("--gof", table.gof,
                                           "Summary: PART III rows of the footer (default "
                                           "observations,log_likelihood,pseudo_r2)")
                                ->type_name("KEY,...");
  CLI::Option* digits_option =
      app.add_option("--digits", table.digits, "Paper formats: N decimals for every number")
          ->check(CLI::Range(0, 12))
          ->type_name("N");
  CLI::Option* mark_option =
      app.add_option("--decimal-mark", table.decimal_mark,
                     "Paper formats and plot: comma or point (default: the report language's)")
          ->check(CLI::IsMember({"comma", "point"}))
          ->type_name("MARK");
  CLI::Option* keep_option =
      app.add_option("--keep", table.keep, "Exports: keep the rows matching PATTERN (repeatable)")
          ->type_name("PATTERN");
  CLI::Option* drop_option =
      app.add_option("--drop", table.drop, "Exports: drop the rows matching PATTERN (repeatable)")
          ->type_name("PATTERN");
  CLI::Option* label_option =
      app.add_option("--label", table.labels,
                     "Exports: show variable, block or row NAME as TEXT (repeatable)")
          ->type_name("NAME=TEXT");
  CLI::Option* parts_option =
      app.add_option("--parts", table.parts, "Full table: the PARTs to export, e.g. I,III")
          ->type_name("I,II,III");
  CLI::Option* title_option =
      app.add_option("--title", table.title, "Exports: a title above the table")->type_name("TEXT");
  CLI::Option* note_option =
      app.add_option("--note", table.note, "Exports: a note under the table")->type_name("TEXT");
  CLI::Option* caption_option =
      app.add_option("--caption", exports.caption, "LaTeX: a table float with this caption")
          ->type_name("TEXT");
  CLI::Option* latex_label_option =
      app.add_option("--latex-label", exports.latex_label, "LaTeX: the float's \\label")
          ->type_name("KEY");

  app.add_flag("--strict", options.strict,
               "A run that warned about its input ends with status 1 (with --output, nothing "
               "is written)");
  CLI::Option* no_warnings_option =
      app.add_flag("--no-warnings", options.no_warnings,
                   "Do not write warnings about suspect input on standard error");
  CLI::Option* check_option =
      app.add_flag("--check", options.check_only,
                   "Validate the inputs: report every warning and error, write no report");

  // Each of these writes its message and returns the exit status itself, so a caller can return
  // the lambda's result directly.
  const auto usage_error = [&](const std::string& what) {
    return record_io::report_usage_error("tabvar", what, err);
  };
  const auto answer = [&](const std::string& text) {
    return record_io::write_answer("tabvar", text, out, err);
  };

  try {
    // --version throws CallForVersion and --help throws a CLI::Success, and both end the run with
    // their text on `out`. Every other parse failure, such as an unknown option or a value outside
    // an IsMember list, becomes a usage error.
    app.parse(argc, argv);
  } catch (const CLI::CallForVersion&) {
    return answer(std::string("tabvar ") + PROGRAM_VERSION + "\n");
  } catch (const CLI::Success&) {
    return answer(app.help());
  } catch (const CLI::ParseError& error) {
    return usage_error(error.what());
  }
  // The IsMember check on --format has already limited format to the names that output_formats()
  // lists.
  const OutputFormat& chosen = *output_format_named(format);
  const auto given = [](const CLI::Option* option) { return option->count() > 0; };
  // Returns the first given option in list order, not in command-line order. With both --keep and
  // --title given, a refusal therefore names --keep.
  const auto first_given = [&](std::initializer_list<const CLI::Option*> list) {
    const auto found = std::find_if(list.begin(), list.end(), given);
    return found == list.end() ? nullptr : *found;
  };
  const auto refused = [&](const CLI::Option* option, const std::string& why) {
    return usage_error(option->get_name() + " " + why);
  };

  // Options of one format alone are refused with another.
  if (chosen.options & kTextOptions) {
    if (const CLI::Option* o =
            first_given({table_option, names_option, group_option, statistic_option, stars_option,
                         no_stars_option, gof_option, digits_option, mark_option, keep_option,
                         drop_option, label_option, parts_option, title_option, note_option})) {
      return refused(o, "applies to the exports (--format), not to the text report");
    }
  } else if (given(encoding_option) || given(eol_option)) {
    return usage_error("--encoding and --eol apply to --format text only");
  }
  if (!(chosen.options & kStandalone) && given(standalone_option)) {
    return usage_error("--standalone applies to --format latex only");
  }
  if (!(chosen.options & kLatexFloat)) {
    if (const CLI::Option* o = first_given({caption_option, latex_label_option})) {
      return refused(o, "applies to --format latex only");
    }
  }
  // The text report refused them above; the plot takes a decimal mark but
  // has no table of numbers to round.
  if (!(chosen.options & kTextOptions)) {
    // --digits needs a format that has both readable numbers and table content. --decimal-mark
    // needs only readable numbers, which is why the plot accepts a mark but refuses digits.
    const bool readable = (chosen.options & kReadableNumbers) != 0;
    if (given(digits_option) && !(readable && (chosen.options & kTableContent))) {
      return refused(digits_option, "applies to the paper formats (markdown, latex, html, docx)");
    }
    if (given(mark_option) && !readable) {
      return refused(mark_option,
                     "applies to the paper formats and the plot; scsv always has decimal commas");
    }
  }
  // The table kind is read from its value and not from whether --table was given. The default
  // "full" therefore refuses the summary-only options too.
  const bool summary = table.table == "summary";
  if (summary && given(parts_option)) {
    return usage_error("--parts applies to --table full; the summary table has its own rows");
  }
  if (!summary) {
    if (const CLI::Option* o = first_given(
            {group_option, statistic_option, stars_option, no_stars_option, gof_option})) {
      return refused(o, "applies to --table summary only");
    }
  }
  if (given(stars_option) && given(no_stars_option)) {
    return usage_error("--stars and --no-stars cannot be given together");
  }
  if (options.strict && given(no_warnings_option)) {
    return usage_error(
        "--strict and --no-warnings cannot be given together: --strict fails on "
        "warnings that --no-warnings would hide");
  }
  // This compares the format's value, so an explicit --format text is accepted with --check.
  if (given(check_option) &&
      (format != "text" || given(output_option) || given(encoding_option) || given(eol_option))) {
    return usage_error(
        "--check writes no report: it takes no --format, --output, --encoding "
        "or --eol");
  }
  // An empty --output value would otherwise be taken for standard output, because output_file is
  // set only for a name that is not empty.
  if (given(output_option) && output.empty()) {
    return usage_error("--output: the file name is empty");
  }

  // The CLI11 checks are done at this point. Each converter below may still throw a
  // ValidationError, and the first one thrown stops the conversion.
  try {
    TableOptions& t = exports.table;
    t.kind = summary ? TableKind::summary : TableKind::full;
    if (given(names_option)) {
      for (const std::string& name : comma_list(table.model_names)) {
        t.model_names.push_back(latin1_option("--model-names", name));
      }
    }
    for (const std::string& group : table.groups) t.groups.push_back(column_group(group));
    static const std::map<std::string, Statistic> kStatistics = {{"t", Statistic::t},
                                                                 {"se", Statistic::se},
                                                                 {"p", Statistic::p},
                                                                 {"ci", Statistic::ci},
                                                                 {"none", Statistic::none}};
    // at() cannot miss, because IsMember limited --statistic to these five keys.
    t.statistic = kStatistics.at(table.statistic);
    if (given(stars_option)) t.star_levels = star_levels(table.stars);
    // --no-stars clears the levels after any --stars, so the summary gets no marks. The two
    // options together were already refused above.
    if (table.no_stars) t.star_levels.clear();
    if (given(gof_option)) t.gof = gof_keys(table.gof);
    if (given(digits_option)) t.digits = table.digits;
    if (given(mark_option)) {
      t.decimal_mark = table.decimal_mark == "comma" ? DecimalMark::comma : DecimalMark::point;
    }
    // --keep and --drop in the order given, as one list of rules.
    std::size_t kept = 0;
    std::size_t dropped = 0;
    // The counters walk table.keep and table.drop in step with the command line. "--keep a --drop
    // b --keep c" gives the rules keep a, drop b, keep c.
    for (const CLI::Option* option : given_in_order(app, {keep_option, drop_option})) {
      const bool keep = option == keep_option;
      const std::string& pattern = keep ? table.keep[kept++] : table.drop[dropped++];
      t.content.push_back({keep, pattern});
    }
    for (const std::string& label : table.labels) t.labels.push_back(relabel(label));
    if (given(parts_option)) t.parts = parts_of(table.parts);
    // These are converted even when not given, because an empty text converts to an empty text.
    t.title = latin1_option("--title", table.title);
    t.note = latin1_option("--note", table.note);
    exports.caption = latin1_option("--caption", exports.caption);
  } catch (const CLI::ValidationError& error) {
    return usage_error(error.what());
  }

  options.format = chosen.format;
  options.encoding = encoding == "utf-8" ? TextEncoding::utf8 : TextEncoding::latin1;
  options.line_end = eol == "lf" ? record_io::LineEnd::lf : record_io::LineEnd::crlf;
  // An empty name means that --output was not given, because a given empty name was refused above.
  if (!output.empty()) options.output_file = output;
  return options;
}

}  // namespace tabvar
