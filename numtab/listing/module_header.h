// The header line that opens each module in the listing.
#pragma once

#include <cstdint>

#include "numtab/listing/numtab_layouts.h"
#include "numtab/listing/source_line.h"
#include "record_io/record_writer.h"

namespace numtab {

// "MODULE", the module number in three columns, then columns 7-72 of the
// module's first line exactly as read: always 79 columns.
void write_module_header(record_io::RecordWriter& out, const NumtabLayouts& layouts,
                         std::int64_t module_number, const SourceLine& first_line);

}  // namespace numtab
