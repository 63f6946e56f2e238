#include "numtab/listing/module_header.h"

#include "numtab/listing/module_state.h"

namespace numtab {

void write_module_header(record_io::RecordWriter& out, const NumtabLayouts& layouts,
                         std::int64_t module_number, const SourceLine& first_line) {
  record_io::write_records(
      out, layouts.module_header,
      {count_field(module_number), first_line.statement_head, first_line.statement_rest});
}

}  // namespace numtab
