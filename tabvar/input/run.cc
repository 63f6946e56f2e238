/*
 * Drives one run over standard input. The control card and name lists come first. Then one record
 * names the definitions file, and then one record per variant names its results file, each read
 * just before that file is loaded. All tables live in one heap-held RunTables that every step
 * fills or reads by reference. The returned int is the exit status, and an error stop from any
 * variant ends the run before the report is written.
 */
#include "tabvar/input/run.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "record_io/layout.h"
#include "record_io/named_file.h"
#include "record_io/program.h"
#include "record_io/record_reader.h"
#include "tabvar/input/control_input.h"
#include "tabvar/input/definitions_loader.h"
#include "tabvar/input/error_stop.h"
#include "tabvar/input/run_tables.h"
#include "tabvar/input/statistic_labels.h"
#include "tabvar/input/variant_loader.h"
#include "tabvar/report/report.h"

namespace tabvar {

namespace {

constexpr std::string_view kModelType = "   R-4.6";
static_assert(kModelType.size() == std::tuple_size_v<Name>);

using FileName = std::array<char, 100>;

// Consumes exactly one standard-input record, read as a 100-byte name field, and opens the file it
// names, so the calls must come in the order the names stand in the input.
std::unique_ptr<record_io::RecordReader> open_next_named_file(record_io::RecordReader& in,
                                                              record_io::FileSystem& files) {
  static const record_io::Layout file_name_layout = record_io::compile_layout("(A100)");
  FileName name{};
  record_io::read_records(in, file_name_layout, {name});
  return record_io::open_by_name(files, std::string_view(name.data(), name.size()));
}

// Steps of the run in their fixed order; standard input is read strictly
// forward by each step in turn.
int run(record_io::RecordReader& in, record_io::FileSystem& files, RunTables& tables,
        record_io::RecordWriter& out) {
  ControlCard& card = tables.card;
  read_control_card(in, card, out);
  read_name_lists(in, tables);

  // With NLIST 1 the run writes the empty lines, loads and echoes the definitions, and returns
  // before any results file name is read.
  const bool list_only = card.NLIST == 1;
  if (list_only) {
    static const record_io::Layout four_empty_lines = record_io::compile_layout("(/,/,/)");
    record_io::write_records(out, four_empty_lines, {});
  }

  tables.definitions_file = open_next_named_file(in, files);
  load_definitions(*tables.definitions_file, tables, out);
  echo_control_card(out, card);
  if (list_only) return kExitNormal;

  // Only the first NEQ variant columns get the model type; the rest keep the blank MODTYP they
  // start with.
  for (int i = 0; i < card.NEQ; ++i) {
    std::copy(kModelType.begin(), kModelType.end(), tables.variants[i].MODTYP.begin());
  }
  fill_statistic_labels(card.NVS, tables.STATLAB);

  for (int i = 0; i < card.NEQ; ++i) {
    if (const auto stopped = load_variant(open_next_named_file(in, files), i, tables)) {
      write_error_stop(out, *stopped);
      return kExitErrorStop;
    }
  }

  write_report(tables, out);
  return kExitNormal;
}

}  // namespace

int run_tabvar(std::unique_ptr<record_io::ByteSource> input, record_io::ByteSink& out,
               record_io::ByteSink& err, record_io::FileSystem& files) {
  return record_io::run_program("tabvar", out, err, [&](record_io::RecordWriter& writer) {
    // Large (ten variant columns of 350 categories): kept on the heap.
    const auto tables = std::make_unique<RunTables>();
    record_io::RecordReader in(std::move(input), "standard input");
    return run(in, files, *tables, writer);
  });
}

}  // namespace tabvar
