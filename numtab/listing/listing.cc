#include "numtab/listing/listing.h"

#include <span>
#include <utility>

#include "numtab/listing/label_sort.h"
#include "numtab/listing/module_header.h"
#include "numtab/listing/module_report.h"
#include "numtab/listing/module_scan.h"
#include "record_io/fatal_error.h"
#include "record_io/program.h"

namespace numtab {

namespace {

// A module's header goes out with its first line, its report with its end
// line: constant work per line. A module still open at end of input keeps
// only its header.
class ListingWriter {
 public:
  ListingWriter(record_io::RecordWriter& out, const NumtabLayouts& layouts)
      : out_(out), layouts_(layouts) {}

  void open(std::int64_t number, const SourceLine& first_line) {
    write_module_header(out_, layouts_, number, first_line);
  }
  void close(ModuleState& module) {
    report_.write(out_, layouts_, module.lines, module.labels.entries());
  }
  void end_of_input(const ModuleState& /*module*/) {}

 private:
  record_io::RecordWriter& out_;
  const NumtabLayouts& layouts_;
  ModuleReport report_;
};

class ModuleSummaries {
 public:
  void open(std::int64_t number, const SourceLine& first_line) {
    ModuleSummary& module = modules_.emplace_back();
    module.number = number;
    const record_io::FieldText& head = first_line.statement_head;
    const record_io::FieldText& rest = first_line.statement_rest;
    module.first_line.assign(head.width() + rest.width(), ' ');
    head.copy_to(std::span<char>(module.first_line).first(head.width()));
    rest.copy_to(std::span<char>(module.first_line).last(rest.width()));
  }
  void close(ModuleState& module) {
    sort_labels(module.labels.entries());
    fill(module, true);
  }
  void end_of_input(ModuleState& module) {
    if (module.lines > 0) fill(module, false);
  }
  std::vector<ModuleSummary> take() && { return std::move(modules_); }

 private:
  void fill(ModuleState& module, bool ended) {
    ModuleSummary& summary = modules_.back();
    summary.lines = module.lines;
    summary.labels.clear();
    for (const LabelKey label : module.labels.entries())
      summary.labels.push_back(label_text(label));
    summary.ended = ended;
  }

  std::vector<ModuleSummary> modules_;
};

// The plain scan when nothing beyond the listing's fields is looked at, so
// that the plain listing pays nothing for warnings or END statements.
template <class ModuleVisitor>
void scan(record_io::RecordSource& source, const NumtabLayouts& layouts, ModuleVisitor& visitor,
          const ListingOptions& options) {
  if (!options.end_any_case && options.warnings == nullptr) {
    // Nor does it ask about control bytes: the source's scan looks for
    // line feeds alone.
    source.look_for_control_bytes(false);
    scan_modules(source, layouts, visitor);
    source.look_for_control_bytes(true);
    return;
  }
  ModuleWatch watch(options.end_any_case, options.warnings);
  scan_modules(source, layouts, visitor, watch);
}

}  // namespace

void write_listing(record_io::RecordSource& source, record_io::ByteSink& out,
                   const ListingOptions& options) {
  record_io::RecordWriter writer(out);
  try {
    const NumtabLayouts layouts;
    ListingWriter listing(writer, layouts);
    scan(source, layouts, listing, options);
  } catch (const record_io::FatalError&) {
    // The modules listed before the failure stay written; a second
    // failure of `out` must not hide the first one.
    try {
      writer.flush();
    } catch (const record_io::FatalError&) {
    }
    throw;
  }
  writer.flush();
}

int run_listing(std::unique_ptr<record_io::ByteSource> input, record_io::ByteSink& out,
                record_io::ByteSink& err, const std::string& stream_name,
                const ListingOptions& options) {
  std::string diagnostic;
  try {
    record_io::RecordSource source(std::move(input), stream_name);
    write_listing(source, out, options);
    return 0;
  } catch (const record_io::FatalError& error) {
    diagnostic = error.diagnostic("numtab") + "\n";
  }
  try {
    err.write(diagnostic.data(), diagnostic.size());
  } catch (const record_io::FatalError&) {
    // Standard error is gone too; the status still tells.
  }
  return record_io::kExitFatal;
}

std::vector<ModuleSummary> summarise_modules(record_io::RecordSource& source,
                                             const ListingOptions& options) {
  const NumtabLayouts layouts;
  ModuleSummaries summaries;
  scan(source, layouts, summaries, options);
  return std::move(summaries).take();
}

}  // namespace numtab
