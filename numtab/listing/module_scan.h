// The one pass that cuts a source into modules, shared by the listing and
// its summary: a module opens with its first line and closes with its
// lower-case end line; a module still open at end of input is left open.
#pragma once

#include "numtab/listing/module_state.h"
#include "numtab/listing/module_watch.h"
#include "numtab/listing/numtab_layouts.h"
#include "numtab/listing/source_line.h"
#include "record_io/record_reader.h"

namespace numtab {

// `visitor.open(number, first_line)` at a module's first line,
// `visitor.close(module)` at its end line (the labels may be reordered),
// `visitor.end_of_input(module)` once, with the module still open if any
// (module.lines is 0 when none is). `watch` (module_watch.h) sees every
// line and may end a module at a line that is not an end line.
template <class ModuleVisitor, class Watch>
void scan_modules(record_io::RecordSource& source, const NumtabLayouts& layouts,
                  ModuleVisitor& visitor, Watch& watch) {
  const SourceLineFields fields(layouts.source_line);
  ModuleState module;
  while (record_io::read_in_place(source, record_io::EndOfInput::allowed)) {
    const LineHead head = source.record_head();
    ++module.lines;
    if (module.lines == 1) visitor.open(module.number, fields.line(source));
    // The end test comes first: the label field of an end line is never
    // examined, and a comment line with "end" in columns 7-9 ends its
    // module too.
    const bool end_line = ends_module(head);
    watch.line(source, head, module, end_line);
    if (end_line || watch.ends_module()) {
      visitor.close(module);
      module.close();
      continue;
    }
    module.labels.collect(head);
  }
  watch.end_of_input(module, source.record_number());
  visitor.end_of_input(module);
}

template <class ModuleVisitor>
void scan_modules(record_io::RecordSource& source, const NumtabLayouts& layouts,
                  ModuleVisitor& visitor) {
  NoModuleWatch watch;
  scan_modules(source, layouts, visitor, watch);
}

}  // namespace numtab
