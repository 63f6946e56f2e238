#include "numtab/numtab.h"

#include <utility>

#include "numtab/module_header.h"
#include "numtab/module_report.h"
#include "numtab/module_state.h"
#include "numtab/numtab_layouts.h"
#include "numtab/source_line.h"
#include "record_io/program.h"
#include "record_io/record_reader.h"

namespace numtab {

namespace {

// One pass, constant work per line: a module's header goes out with its
// first line, its report with its end line. A module still open at end of
// input keeps only its header.
int list_labels(record_io::RecordReader& source, record_io::RecordWriter& out) {
  const NumtabLayouts layouts;
  SourceLine line;
  const auto fields = line.targets();
  const record_io::PreparedRead read_line(layouts.source_line, fields);
  ModuleState module;
  ModuleReport report;

  while (record_io::read_records(source, read_line, record_io::EndOfInput::allowed) ==
         record_io::ReadResult::done) {
    ++module.lines;
    if (module.lines == 1) write_module_header(out, layouts, module.number, line);
    // The end test comes first: the label field of an end line is never
    // examined, and a comment line with "end" in columns 7-9 ends its
    // module too.
    if (ends_module(line)) {
      report.write(out, layouts, module.lines, module.labels.entries());
      module.close();
      continue;
    }
    module.labels.collect(line.label_field);
  }
  return 0;
}

}  // namespace

int run_numtab(std::unique_ptr<record_io::ByteSource> input, record_io::ByteSink& out,
               record_io::ByteSink& err) {
  return record_io::run_program("numtab", out, err, [&input](record_io::RecordWriter& writer) {
    record_io::RecordReader source(std::move(input), "standard input");
    return list_labels(source, writer);
  });
}

}  // namespace numtab
