#include "numtab/listing/module_report.h"

#include <algorithm>

#include "numtab/listing/label_sort.h"
#include "numtab/listing/module_state.h"

namespace numtab {

namespace {

// Labels handed to one write of the label table. A whole number of
// records: a write that ends exactly at a record's last cell adds no
// empty line, so consecutive writes of whole records produce the same
// lines as one write of every label, while the value list stays bounded
// however many labels a module holds.
constexpr std::size_t kLabelsPerWrite = 100 * kLabelsPerLine;

}  // namespace

ModuleReport::ModuleReport() {
  texts_.reserve(kLabelsPerWrite);
  cells_.reserve(kLabelsPerWrite);
}

void ModuleReport::write(record_io::RecordWriter& out, const NumtabLayouts& layouts,
                         std::int64_t lines, std::span<LabelKey> labels) {
  const auto label_count = static_cast<std::int64_t>(labels.size());
  record_io::write_records(out, layouts.line_count, {count_field(lines)});
  record_io::write_records(out, layouts.label_count, {count_field(label_count)});
  sort_labels(labels);
  write_label_table(out, layouts, labels);
  record_io::write_records(out, layouts.rule, {});
}

void ModuleReport::write_label_table(record_io::RecordWriter& out, const NumtabLayouts& layouts,
                                     std::span<const LabelKey> labels) {
  // Nothing at all for a module without labels: a write with no values
  // would still end a record and add an empty line.
  while (!labels.empty()) {
    const std::size_t count = std::min(labels.size(), kLabelsPerWrite);
    texts_.clear();
    cells_.clear();
    for (const LabelKey label : labels.first(count)) texts_.push_back(label_text(label));
    for (const Label& text : texts_) cells_.emplace_back(text);
    record_io::write_records(out, layouts.label_table, cells_);
    labels = labels.subspan(count);
  }
}

}  // namespace numtab
