#include "tabvar/run.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "record_io/named_file.h"
#include "record_io/output_sinks.h"
#include "record_io/printable_bytes.h"
#include "record_io/program.h"
#include "record_io/record_reader.h"
#include "tabvar/input/card_text.h"
#include "tabvar/input/control_input.h"
#include "tabvar/input/definitions_loader.h"
#include "tabvar/input/error_stop.h"
#include "tabvar/input/input_warnings.h"
#include "tabvar/input/run_tables.h"
#include "tabvar/input/variant_loader.h"
#include "tabvar/model/build_model.h"
#include "tabvar/model/content_control.h"
#include "tabvar/model/summary_table.h"
#include "tabvar/report/report.h"

namespace tabvar {

namespace {

constexpr std::string_view kModelType = "   R-4.6";
static_assert(kModelType.size() == std::tuple_size_v<Name>);

using FileName = std::array<char, 100>;
constexpr std::size_t kFileNameColumns = 100;

// A file named on standard input, and what it is read as, for the
// diagnostics of the errors met in it.
struct NamedFile {
  std::string role;  // "the definitions file", "the results file of variant 2"
  long line = 0;     // the line of standard input that named it
  std::string name;  // as read, trailing blanks removed
};

// Runs `step` on a named file; a fatal error met there says what the file
// was read as and which line of standard input named it, then what
// `hint(error)` adds: the counts that explain it.
template <class Step, class Hint>
auto in_named_file(const NamedFile& named, Step step, Hint hint) {
  try {
    return step();
  } catch (const record_io::FatalError& error) {
    std::string detail = error.detail();
    if (!detail.empty()) detail += ' ';
    detail +=
        "(" + named.role + ", named on line " + std::to_string(named.line) + " of standard input)";
    throw error.with_detail(detail + hint(error));
  }
}

// Whether a line read as a file name looks like a line of the name lists
// before it: a word of at most 8 characters, without the dot or slash of
// a file name, at its start.
bool looks_like_name_line(std::string_view line) {
  const std::size_t word = std::min(line.find(' '), line.size());
  return word > 0 && word <= std::tuple_size_v<Name> &&
         line.substr(0, word).find_first_of("./") == std::string_view::npos;
}

// Reads the next file name of standard input. A name that runs on past
// the 100 columns of its field is refused rather than cut: the file
// opened would be one nobody named.
void read_file_name(record_io::RecordSource& in, RunTables& tables, NamedFile& named) {
  static const record_io::Layout file_name_layout = record_io::compile_layout("(A100)");
  FileName name{};
  try {
    record_io::read_records(in, file_name_layout, {name});
  } catch (const record_io::FatalError& error) {
    if (error.kind() != record_io::Failure::end_of_file) throw;
    throw error.with_detail(error.detail() + " (the name of " + named.role +
                            "); check NEQ=" + std::to_string(tables.card.NEQ) +
                            " and NDT=" + std::to_string(tables.card.NDT) + " on the card");
  }
  named.line = in.record_number();
  named.name.assign(name.data(), name.size());
  named.name.erase(named.name.find_last_not_of(' ') + 1);
  check_record_bytes(tables.warnings, in, kFileNameColumns,
                     {{1, kFileNameColumns, "the file name"}});
  const std::string_view line = in.record();
  const std::size_t end = line.find_last_not_of(' ') + 1;
  if (end <= kFileNameColumns) return;
  if (line[kFileNameColumns - 1] != ' ' && line[kFileNameColumns] != ' ') {
    throw record_io::FatalError::limit(in.stream_name(), in.record_number(),
                                       "the name of " + named.role + " is " + std::to_string(end) +
                                           " characters long; a file name has at most " +
                                           std::to_string(kFileNameColumns));
  }
  tables.warnings.warn(
      in, kFileNameColumns + 1,
      "columns " + std::to_string(kFileNameColumns + 1) + "-" + std::to_string(end) +
          " are not read: a file name has at most " + std::to_string(kFileNameColumns) +
          " characters, and the name read is \"" + record_io::printable_bytes(named.name) + "\"");
}

// A name line read as a file name: NEQ and NDT on the card decide how
// many name lines come before the file names.
std::string name_line_hint(const record_io::FatalError& error, std::string_view line,
                           const NamedFile& named, const ControlCard& card) {
  if (error.kind() != record_io::Failure::open) return {};
  const bool blank = line.find_first_not_of(' ') == std::string_view::npos;
  if (!blank && !looks_like_name_line(line)) return {};
  return "; line " + std::to_string(named.line) + " of standard input " +
         (blank ? "is blank" : "looks like a name line, not a file name") +
         ": NEQ=" + std::to_string(card.NEQ) + " and NDT=" + std::to_string(card.NDT) +
         " on the card decide how many name lines are read before the file names; check them, "
         "and look for a blank line among the name lines";
}

// Reads a file name and opens the file; a failure to open it says what
// the file was to be read as and which line named it.
std::unique_ptr<record_io::RecordSource> open_next_named_file(record_io::RecordSource& in,
                                                              record_io::FileSystem& files,
                                                              RunTables& tables, NamedFile& named) {
  read_file_name(in, tables, named);
  const std::string line(in.record().substr(0, kFileNameColumns));
  return in_named_file(
      named, [&] { return record_io::open_by_name(files, named.name); },
      [&](const record_io::FatalError& error) {
        return name_line_hint(error, line, named, tables.card);
      });
}

// The counts of the card that explain an end of the definitions file met
// too early.
std::string definitions_count_hint(const record_io::FatalError& error, const ControlCard& card) {
  if (error.kind() != record_io::Failure::end_of_file) return {};
  return "; check NBLOC=" + std::to_string(card.NBLOC) +
         " and NMATR=" + std::to_string(card.NMATR) + " on the card";
}

// The named files as the run opens them: each seen through the check of
// its first bytes for a byte-order mark.
class CheckedFiles : public record_io::FileSystem {
 public:
  CheckedFiles(record_io::FileSystem& files, InputWarnings& warnings)
      : files_(files), warnings_(warnings) {}
  std::unique_ptr<record_io::ByteSource> open(const std::string& name) override {
    return std::make_unique<ByteOrderMarkCheck>(files_.open(name), warnings_, name);
  }

 private:
  record_io::FileSystem& files_;
  InputWarnings& warnings_;
};

// Lines of standard input after the last name the run reads. A list-only
// run reads no results file name, but a card may still give them: the NEQ
// lines after the definitions file's are not counted.
void check_unread_input(record_io::RecordSource& in, RunTables& tables, bool list_only) {
  const ControlCard& card = tables.card;
  long last_read = in.record_number();
  for (int name = 0; list_only && name < card.NEQ;) {
    if (!in.next_record()) return;
    if (in.record().find_first_not_of(" \t") == std::string_view::npos) continue;
    last_read = in.record_number();
    ++name;
  }
  long first_unread = 0;
  long unread = 0;
  while (in.next_record()) {
    if (in.record().find_first_not_of(" \t") == std::string_view::npos) continue;
    if (first_unread == 0) first_unread = in.record_number();
    ++unread;
  }
  if (unread == 0) return;
  const std::string files =
      std::to_string(card.NEQ) + (card.NEQ == 1 ? " results file" : " results files");
  const std::string explained =
      list_only ? "NLIST=1 on the card makes a run that reads no results file name, and NEQ=" +
                      std::to_string(card.NEQ) + " allows for the names of " + files
                : "NEQ=" + std::to_string(card.NEQ) + " on the card names " + files;
  tables.warnings.warn("standard input", first_unread, 0,
                       std::to_string(unread) + (unread == 1 ? " line is" : " lines are") +
                           " left unread after line " + std::to_string(last_read) + ": " +
                           explained + "; check NEQ and NDT");
}

std::string trimmed(const Name& name) {
  std::string text(name.begin(), name.end());
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string quoted(const Name& name) {
  return "\"" + record_io::printable_bytes(trimmed(name)) + "\"";
}

// Edits (insertions, deletions, changes of a letter, whatever its case)
// that turn one name into the other.
std::size_t edit_distance(const std::string& a, const std::string& b) {
  const auto same = [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  };
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] =
          std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

bool printable_name(const Name& name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

// A DELTA record names a variable that standard input does not. When one
// of the names given there is that name misspelt (two edits at most), the
// stop points at its line; otherwise at the DELTA record, with the names
// standard input gives.

void explain_hetero_stop(ErrorStop& stop, const RunTables& tables, int variant) {
  const std::string at = InputWarnings::shown_file(stop.stream) + ", record " +
                         std::to_string(stop.record) + " (variant " + std::to_string(variant + 1) +
                         ")";
  const int names = count_of(tables.card.NDT);
  int closest = -1;
  std::size_t closest_distance = 3;
  // A tab or other byte that no name has puts the fault in the results
  // file, whatever the names look like.
  for (int m = 0; m < names && printable_name(stop.name); ++m) {
    const std::size_t distance = edit_distance(trimmed(tables.HNAME[m]), trimmed(stop.name));
    if (distance < closest_distance) {
      closest = m;
      closest_distance = distance;
    }
  }
  if (closest >= 0) {
    const auto m = static_cast<std::size_t>(closest);
    stop.plain = quoted(tables.HNAME[m]) +
                 ", the heteroskedasticity variable named on this line, is not the " +
                 quoted(stop.name) + " of the DELTA record at " + at + "; check the spelling";
    stop.stream = "standard input";
    stop.record = tables.input_lines.hnames[m];
    return;
  }
  stop.plain = "the DELTA record names the heteroskedasticity variable " + quoted(stop.name) + ", ";
  if (names == 0) {
    stop.plain += "but NDT=" + std::to_string(tables.card.NDT) +
                  " on the card names no heteroskedasticity variable; check NDT and the names";
    return;
  }
  std::string listed;
  for (int m = 0; m < names; ++m) listed += (m == 0 ? "" : ", ") + quoted(tables.HNAME[m]);
  const auto first = static_cast<std::size_t>(0);
  const auto last = static_cast<std::size_t>(names - 1);
  stop.plain += "which is none of the " + std::to_string(names) + " that standard input names on " +
                (names == 1 ? "line " + std::to_string(tables.input_lines.hnames[first])
                            : "lines " + std::to_string(tables.input_lines.hnames[first]) + "-" +
                                  std::to_string(tables.input_lines.hnames[last])) +
                " (" + listed + "); check the names";
}

void add_count_hint(ErrorStop& stop, record_io::RecordSource& definitions_file,
                    const ControlCard& card) {
  if (stop.kind == ErrorStop::Kind::hetero_variable_not_listed) return;
  const long record = record_holding_name(definitions_file, stop.name);
  if (record == 0) return;
  const bool matrix = stop.kind == ErrorStop::Kind::matrix_not_defined;
  stop.hint = "the definitions file holds this name at record " + std::to_string(record) +
              ", which the loading did not read as a " + (matrix ? "matrix" : "category") +
              ": check NBLOC=" + std::to_string(card.NBLOC) +
              (matrix ? " and NMATR=" + std::to_string(card.NMATR) : std::string()) +
              " on the card";
}

// Where a run's output goes: the text report streams its records to
// standard output as they are made; an export discards the echoes of the
// control input and writes its document whole at the end.
struct RunOutput {
  record_io::RecordWriter& records;
  record_io::ByteSink& document;
  record_io::ByteSink& err;
  const RunOptions& options;

  bool text() const { return !options.format.has_value(); }
  // The text report to standard output keeps the message there, where
  // batch jobs look for it; anywhere else it goes to standard error.
  bool error_stop_on_stdout() const { return text() && !options.output_file.has_value(); }
};

int stop_run(const ErrorStop& stop, const RunOutput& output) {
  // Standard output keeps its message where batch jobs look for it;
  // standard error gets it too, for the user at a terminal.
  if (output.error_stop_on_stdout()) write_error_stop(output.records, stop);
  const std::string line = error_stop_line(stop) + '\n';
  output.err.write(line.data(), line.size());
  return kExitErrorStop;
}

// The full table, or its summary view, in the chosen format. Options that
// do not fit the model (more model names than variants...) are a usage
// error found only now that the card has said how many variants there are.
int write_export(ReportModel& model, const RunOutput& output) {
  const ExportOptions& options = output.options.export_options;
  const ExportFormat format = *output.options.format;
  std::string document;
  try {
    if (options.table.kind == TableKind::summary && !model.list_only) {
      const SummaryTable table = build_summary_table(model, options.table);
      document = render_summary_export(table, model, format, options);
    } else {
      if (!model.list_only) check_columns(options.table, model.variant_count());
      apply_content_control(model, options.table);
      document = render_export(model, format, options);
    }
  } catch (const TableOptionError& error) {
    return record_io::report_usage_error("tabvar", error.what(), output.err);
  }
  output.document.write(document.data(), document.size());
  return kExitNormal;
}

// Reads the card and the names of standard input; an end of input there
// names the counts that ask for the names.
void read_control_input(record_io::RecordSource& in, RunTables& tables,
                        record_io::RecordWriter& out, CardText& card_text) {
  read_control_card(in, tables.card, out, card_text.kept());
  card_text.stop();
  try {
    read_name_lists(in, tables);
  } catch (const record_io::FatalError& error) {
    if (error.kind() != record_io::Failure::end_of_file) throw;
    throw error.with_detail("the card's NEQ=" + std::to_string(tables.card.NEQ) +
                            " and NDT=" + std::to_string(tables.card.NDT) +
                            " ask for more names than standard input holds; check them");
  }
}

std::unique_ptr<record_io::RecordSource> load_definitions_file(record_io::RecordSource& in,
                                                               record_io::FileSystem& files,
                                                               RunTables& tables,
                                                               record_io::RecordWriter& out) {
  NamedFile named{"the definitions file", 0, {}};
  std::unique_ptr<record_io::RecordSource> file = open_next_named_file(in, files, tables, named);
  tables.input_lines.definitions_file = named.line;
  in_named_file(
      named, [&] { load_definitions(*file, tables, out); },
      [&](const record_io::FatalError& error) {
        return definitions_count_hint(error, tables.card);
      });
  check_unread_definitions(*file, tables);
  return file;
}

// Two variants of one results file make two identical columns.
void warn_results_named_twice(RunTables& tables, int variant) {
  const InputLines& lines = tables.input_lines;
  const auto i = static_cast<std::size_t>(variant);
  for (std::size_t earlier = 0; earlier < i; ++earlier) {
    if (lines.results_names[earlier] != lines.results_names[i]) continue;
    tables.warnings.warn(
        "standard input", lines.results_files[i], 0,
        "the results file \"" + record_io::printable_bytes(lines.results_names[i]) +
            "\" of variant " + std::to_string(variant + 1) + " is also that of variant " +
            std::to_string(earlier + 1) + " (line " + std::to_string(lines.results_files[earlier]) +
            "): the two columns will be the same; check the file names");
    return;
  }
}

// One results file; an error stop comes back with the count to check.
std::optional<ErrorStop> load_results_file(record_io::RecordSource& in,
                                           record_io::FileSystem& files, RunTables& tables,
                                           int variant, record_io::RecordSource& definitions_file) {
  NamedFile named{"the results file of variant " + std::to_string(variant + 1), 0, {}};
  std::unique_ptr<record_io::RecordSource> file = open_next_named_file(in, files, tables, named);
  InputLines& lines = tables.input_lines;
  const auto i = static_cast<std::size_t>(variant);
  lines.results_files[i] = named.line;
  lines.results_names[i] = named.name;
  warn_results_named_twice(tables, variant);
  ResultsPosition position;
  std::optional<ErrorStop> stopped = in_named_file(
      named, [&] { return load_variant(std::move(file), variant, tables, position); },
      [&](const record_io::FatalError& error) {
        const bool early_end = error.kind() == record_io::Failure::end_of_file;
        if (!early_end && error.kind() != record_io::Failure::conversion) return std::string();
        return position.hint(early_end);
      });
  if (!stopped) return stopped;
  if (stopped->kind == ErrorStop::Kind::hetero_variable_not_listed) {
    explain_hetero_stop(*stopped, tables, variant);
  } else {
    add_count_hint(*stopped, definitions_file, tables.card);
  }
  return stopped;
}

// Steps of the run in their fixed order; standard input is read strictly
// forward by each step in turn.
int run(record_io::RecordSource& in, record_io::FileSystem& files, RunTables& tables,
        const RunOutput& output, CardText& card_text) {
  record_io::RecordWriter& out = output.records;
  ControlCard& card = tables.card;
  read_control_input(in, tables, out, card_text);
  const bool list_only = card.NLIST == 1;
  if (list_only) {
    static const record_io::Layout four_empty_lines = record_io::compile_layout("(/,/,/)");
    record_io::write_records(out, four_empty_lines, {});
  }
  std::unique_ptr<record_io::RecordSource> definitions_file =
      load_definitions_file(in, files, tables, out);
  echo_control_card(out, card);
  if (list_only) {
    check_unread_input(in, tables, true);
    if (output.text()) return kExitNormal;
    ReportModel listing = build_listing_model(tables);
    return write_export(listing, output);
  }
  for (int i = 0; i < card.NEQ; ++i) {
    std::copy(kModelType.begin(), kModelType.end(), tables.variants[i].MODTYP.begin());
  }
  for (int i = 0; i < card.NEQ; ++i) {
    if (const auto stopped = load_results_file(in, files, tables, i, *definitions_file)) {
      return stop_run(*stopped, output);
    }
  }
  check_unread_input(in, tables, false);
  ReportModel model = build_report_model(tables);
  record_io::close_file(definitions_file);
  if (!output.text()) return write_export(model, output);
  write_report(model, out);
  return kExitNormal;
}

// --check: every input read as a run reads it, every warning and error
// reported, each results file on its own so that one failure does not
// hide the next; no report.
int validate(record_io::RecordSource& in, record_io::FileSystem& files, RunTables& tables,
             const RunOutput& output, CardText& card_text) {
  long errors = 0;
  const auto report = [&](const std::string& line) {
    ++errors;
    output.err.write(line.data(), line.size());
  };
  std::unique_ptr<record_io::RecordSource> definitions_file;
  try {
    read_control_input(in, tables, output.records, card_text);
    definitions_file = load_definitions_file(in, files, tables, output.records);
  } catch (const record_io::FatalError& error) {
    report(error.diagnostic("tabvar") + '\n');
  }
  if (definitions_file != nullptr) {
    const ControlCard& card = tables.card;
    if (card.NLIST != 1) {
      for (int i = 0; i < card.NEQ; ++i) {
        try {
          if (const auto stopped = load_results_file(in, files, tables, i, *definitions_file)) {
            report(error_stop_line(*stopped) + '\n');
          }
        } catch (const record_io::FatalError& error) {
          report(error.diagnostic("tabvar") + '\n');
          if (in.record_number() < tables.input_lines.results_files[static_cast<std::size_t>(i)] ||
              error.stream() == "standard input") {
            break;  // standard input itself failed: no further name to read
          }
        }
      }
    }
    check_unread_input(in, tables, card.NLIST == 1);
  }
  const long warnings = tables.warnings.count();
  const std::string summary = "tabvar: " + std::to_string(errors) +
                              (errors == 1 ? " error, " : " errors, ") + std::to_string(warnings) +
                              (warnings == 1 ? " warning\n" : " warnings\n");
  output.err.write(summary.data(), summary.size());
  return errors > 0 || (output.options.strict && warnings > 0) ? record_io::kExitFatal
                                                               : kExitNormal;
}

}  // namespace

int run_tabvar(std::unique_ptr<record_io::ByteSource> input, record_io::ByteSink& out,
               record_io::ByteSink& err, record_io::FileSystem& files, const RunOptions& options) {
  record_io::Utf8Sink utf8(out);
  record_io::NullSink discarded;
  const bool text = !options.format.has_value() && !options.check_only;
  record_io::ByteSink& records =
      !text ? static_cast<record_io::ByteSink&>(discarded)
            : (options.encoding == TextEncoding::utf8 ? static_cast<record_io::ByteSink&>(utf8)
                                                      : out);
  // Large (ten variant columns of 350 categories): kept on the heap.
  const auto tables = std::make_unique<RunTables>();
  tables->warnings.attach(err, options.no_warnings);
  const int status = record_io::run_program(
      "tabvar", records, err,
      [&](record_io::RecordWriter& writer) {
        auto card_source = std::make_unique<CardText>(std::move(input));
        CardText& card_text = *card_source;
        record_io::RecordSource in(std::make_unique<ByteOrderMarkCheck>(
                                       std::move(card_source), tables->warnings, "standard input"),
                                   "standard input");
        const RunOutput output{writer, out, err, options};
        CheckedFiles checked_files(files, tables->warnings);
        return options.check_only ? validate(in, checked_files, *tables, output, card_text)
                                  : run(in, checked_files, *tables, output, card_text);
      },
      options.line_end);
  // A strict run that warned ends as a fatal error does: after its output.
  if (status == kExitNormal && options.strict && tables->warnings.count() > 0) {
    return record_io::kExitFatal;
  }
  return status;
}

int tabvar_main(int argc, const char* const* argv, std::unique_ptr<record_io::ByteSource> input,
                record_io::ByteSink& out, record_io::ByteSink& err, record_io::FileSystem& files) {
  const auto parsed = parse_options(argc, argv, out, err);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const RunOptions& options = std::get<RunOptions>(parsed);
  if (!options.output_file) return run_tabvar(std::move(input), out, err, files, options);

  const auto report = [&](const record_io::FatalError& error) {
    const std::string line = error.diagnostic("tabvar") + '\n';
    try {
      err.write(line.data(), line.size());
    } catch (const record_io::FatalError&) {
    }
    return record_io::kExitFatal;
  };
  try {
    record_io::AtomicFileSink file(*options.output_file);
    const int status = run_tabvar(std::move(input), file, err, files, options);
    if (status == kExitNormal) file.commit();
    return status;
  } catch (const record_io::FatalError& error) {
    return report(error);
  }
}

}  // namespace tabvar
