// The report written when a module's end line is reached: its counts, its
// labels sorted ten to a line, and a rule.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "numtab/listing/label.h"
#include "numtab/listing/label_sort.h"
#include "numtab/listing/numtab_layouts.h"
#include "record_io/record_writer.h"

namespace numtab {

class ModuleReport {
 public:
  // Sorts `labels` in place, then writes the report.
  void write(record_io::RecordWriter& out, const NumtabLayouts& layouts, std::int64_t lines,
             std::span<LabelKey> labels);

 private:
  // The records "(10A7)" writes of the labels: each label right-justified
  // in a cell of kLabelCellWidth columns, kLabelsPerLine cells a record.
  void write_label_table(record_io::RecordWriter& out, std::span<const LabelKey> labels);

  LabelSorter sorter_;
  std::string line_;  // the record being laid out, kept for its capacity
};

}  // namespace numtab
