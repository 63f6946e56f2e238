#include "numtab/listing/module_report.h"

#include <algorithm>
#include <cstring>

#include "numtab/listing/module_state.h"

namespace numtab {

void ModuleReport::write(record_io::RecordWriter& out, const NumtabLayouts& layouts,
                         std::int64_t lines, std::span<LabelKey> labels) {
  const auto label_count = static_cast<std::int64_t>(labels.size());
  record_io::write_records(out, layouts.line_count, {count_field(lines)});
  record_io::write_records(out, layouts.label_count, {count_field(label_count)});
  sorter_.sort(labels);
  write_label_table(out, labels);
  record_io::write_records(out, layouts.rule, {});
}

void ModuleReport::write_label_table(record_io::RecordWriter& out,
                                     std::span<const LabelKey> labels) {
  // Laid out here rather than by the layout walk, which would cost more
  // than the rest of the listing: every cell is the same two blanks and
  // five bytes. Nothing at all for a module without labels.
  while (!labels.empty()) {
    const std::size_t count = std::min(labels.size(), kLabelsPerLine);
    line_.assign(count * kLabelCellWidth, ' ');
    for (std::size_t cell = 0; cell < count; ++cell) {
      const Label text = label_text(labels[cell]);
      std::memcpy(line_.data() + cell * kLabelCellWidth + (kLabelCellWidth - text.size()),
                  text.data(), text.size());
    }
    out.put_record(line_);
    labels = labels.subspan(count);
  }
}

}  // namespace numtab
