/*
 * Implements the row writers shared by several parts. Each one compiles its layout once, in a
 * function-local static, and hands its values to write_records. The description layout is shared
 * by two writers: given fewer values than it has fields, the line ends where the values run out.
 */
#include "tabvar/report/report_rows.h"

namespace tabvar {

namespace {

const record_io::Layout& description_row_layout() {
  static const record_io::Layout kDescriptionRow =
      record_io::compile_layout("(/,3X,A35,2X,A8,10A10)");
  return kDescriptionRow;
}

}  // namespace

void write_labelled_cells(record_io::RecordWriter& out, const record_io::Layout& layout,
                          std::initializer_list<record_io::Value> leading, const CellRow& cells,
                          int variants) {
  // The leading values come first and then the first `variants` cells. variants must not exceed
  // kMaxVariants, the size of a CellRow.
  std::vector<record_io::Value> values(leading);
  values.reserve(leading.size() + static_cast<std::size_t>(variants));
  // A variants count of zero or less adds no cells, and only the leading values are written.
  for (int j = 0; j < variants; ++j) values.emplace_back(cells[j]);
  record_io::write_records(out, layout, values);
}

void write_description_row(record_io::RecordWriter& out, const Description& description,
                           const Name& name) {
  // The name fills the A8 field, and with no cells the record ends at column 48.
  record_io::write_records(out, description_row_layout(), {description, name});
}

void write_description_only_row(record_io::RecordWriter& out, const Description& description) {
  // Without a name the record ends after the A35 description, at column 38.
  record_io::write_records(out, description_row_layout(), {description});
}

void write_statistic_row(record_io::RecordWriter& out, const Label& label, const CellRow& cells,
                         int variants) {
  static const record_io::Layout kStatisticRow = record_io::compile_layout("(5X,A35,8X,10A10)");
  write_labelled_cells(out, kStatisticRow, {label}, cells, variants);
}

void write_continuation_row(record_io::RecordWriter& out, const CellRow& cells, int variants) {
  // The 48 blanks set the cells under the value columns of the row above.
  static const record_io::Layout kContinuationRow = record_io::compile_layout("(48X,10A10)");
  write_labelled_cells(out, kContinuationRow, {}, cells, variants);
}

void write_heteroskedasticity_heading(record_io::RecordWriter& out, bool english) {
  static const record_io::Layout kEnglish =
      record_io::compile_layout("(/,1X,'Heteroskedasticity',/,1X,18('-'))");
  static const record_io::Layout kFrench = record_io::compile_layout(
      "(/,1X,'H\xE9t\xE9rosc\xE9"
      "dasticit\xE9',/,1X,18('-'))");
  record_io::write_records(out, english ? kEnglish : kFrench, {});
}

}  // namespace tabvar
