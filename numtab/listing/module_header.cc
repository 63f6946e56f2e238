/*
 * Writes a module's header record from its number and its first line's columns 7-72, split into a
 * five-column head and a 61-column rest.
 */
#include "numtab/listing/module_header.h"

#include <array>

#include "numtab/listing/module_state.h"

namespace numtab {

void write_module_header(record_io::RecordWriter& out, const NumtabLayouts& layouts,
                         std::int64_t module_number, const SourceLine& first_line) {
  std::array<char, 5> head;
  std::array<char, 61> rest;
  first_line.statement_head.copy_to(head);
  first_line.statement_rest.copy_to(rest);
  record_io::write_records(out, layouts.module_header, {count_field(module_number), head, rest});
}

}  // namespace numtab
