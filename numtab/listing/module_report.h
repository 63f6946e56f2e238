// The report written when a module's end line is reached: its counts, its
// labels sorted ten to a line, and a rule.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "numtab/listing/label.h"
#include "numtab/listing/numtab_layouts.h"
#include "record_io/record_writer.h"
#include "record_io/values.h"

namespace numtab {

class ModuleReport {
 public:
  ModuleReport();

  // Sorts `labels` in place, then writes the report.
  void write(record_io::RecordWriter& out, const NumtabLayouts& layouts, std::int64_t lines,
             std::span<LabelKey> labels);

 private:
  void write_label_table(record_io::RecordWriter& out, const NumtabLayouts& layouts,
                         std::span<const LabelKey> labels);

  // The labels of one label-table write and their values, reused for
  // every module.
  std::vector<Label> texts_;
  std::vector<record_io::Value> cells_;
};

}  // namespace numtab
