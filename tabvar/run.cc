#include "tabvar/run.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "record_io/named_file.h"
#include "record_io/output_sinks.h"
#include "record_io/program.h"
#include "record_io/record_reader.h"
#include "tabvar/input/control_input.h"
#include "tabvar/input/definitions_loader.h"
#include "tabvar/input/error_stop.h"
#include "tabvar/input/run_tables.h"
#include "tabvar/input/variant_loader.h"
#include "tabvar/model/build_model.h"
#include "tabvar/report/report.h"

namespace tabvar {

namespace {

constexpr std::string_view kModelType = "   R-4.6";
static_assert(kModelType.size() == std::tuple_size_v<Name>);

using FileName = std::array<char, 100>;

std::unique_ptr<record_io::RecordReader> open_next_named_file(record_io::RecordReader& in,
                                                              record_io::FileSystem& files) {
  static const record_io::Layout file_name_layout = record_io::compile_layout("(A100)");
  FileName name{};
  record_io::read_records(in, file_name_layout, {name});
  return record_io::open_by_name(files, std::string_view(name.data(), name.size()));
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
  if (output.error_stop_on_stdout()) {
    write_error_stop(output.records, stop);
  } else {
    const std::string line = error_stop_line(stop) + '\n';
    output.err.write(line.data(), line.size());
  }
  return kExitErrorStop;
}

void write_export(const ReportModel& model, const RunOutput& output) {
  const std::string document =
      render_export(model, *output.options.format, output.options.export_options);
  output.document.write(document.data(), document.size());
}

// Steps of the run in their fixed order; standard input is read strictly
// forward by each step in turn.
int run(record_io::RecordReader& in, record_io::FileSystem& files, RunTables& tables,
        const RunOutput& output) {
  record_io::RecordWriter& out = output.records;
  ControlCard& card = tables.card;
  read_control_card(in, card, out);
  read_name_lists(in, tables);

  const bool list_only = card.NLIST == 1;
  if (list_only) {
    static const record_io::Layout four_empty_lines = record_io::compile_layout("(/,/,/)");
    record_io::write_records(out, four_empty_lines, {});
  }

  std::unique_ptr<record_io::RecordReader> definitions_file = open_next_named_file(in, files);
  load_definitions(*definitions_file, tables, out);
  echo_control_card(out, card);
  if (list_only) {
    if (!output.text()) write_export(build_listing_model(tables, *definitions_file), output);
    return kExitNormal;
  }

  for (int i = 0; i < card.NEQ; ++i) {
    std::copy(kModelType.begin(), kModelType.end(), tables.variants[i].MODTYP.begin());
  }
  for (int i = 0; i < card.NEQ; ++i) {
    if (const auto stopped = load_variant(open_next_named_file(in, files), i, tables)) {
      return stop_run(*stopped, output);
    }
  }

  const ReportModel model = build_report_model(tables, *definitions_file);
  record_io::close_file(definitions_file);
  if (output.text()) {
    write_report(model, out);
  } else {
    write_export(model, output);
  }
  return kExitNormal;
}

}  // namespace

int run_tabvar(std::unique_ptr<record_io::ByteSource> input, record_io::ByteSink& out,
               record_io::ByteSink& err, record_io::FileSystem& files, const RunOptions& options) {
  record_io::Utf8Sink utf8(out);
  record_io::NullSink discarded;
  const bool text = !options.format.has_value();
  record_io::ByteSink& records =
      !text ? static_cast<record_io::ByteSink&>(discarded)
            : (options.encoding == TextEncoding::utf8 ? static_cast<record_io::ByteSink&>(utf8)
                                                      : out);
  return record_io::run_program(
      "tabvar", records, err,
      [&](record_io::RecordWriter& writer) {
        // Large (ten variant columns of 350 categories): kept on the heap.
        const auto tables = std::make_unique<RunTables>();
        record_io::RecordReader in(std::move(input), "standard input");
        return run(in, files, *tables, RunOutput{writer, out, err, options});
      },
      options.line_end);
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
