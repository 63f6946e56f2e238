// The fixed layouts of numtab, compiled once per run and shared by
// reference: every line read and every line written goes through one of
// them.
#pragma once

#include <cstddef>

#include "record_io/layout.h"

namespace numtab {

// The label table, "(10A7)": cells of a record, and columns of a cell.
inline constexpr std::size_t kLabelsPerLine = 10;
inline constexpr std::size_t kLabelCellWidth = 7;

struct NumtabLayouts {
  // Label field, continuation column, statement columns 7-11 and 12-72.
  record_io::Layout source_line = record_io::compile_layout("(A5,A1,A5,A61)");
  record_io::Layout module_header = record_io::compile_layout("('MODULE ',I3,' : ',A5,A61)");
  record_io::Layout line_count = record_io::compile_layout("(/,'NUMBER OF LINES IN MODULE:',I5)");
  record_io::Layout label_count =
      record_io::compile_layout("(/,'NUMBER OF LABELS USED    :',I5,/)");
  record_io::Layout rule = record_io::compile_layout("(/,70('='),/)");
};

}  // namespace numtab
