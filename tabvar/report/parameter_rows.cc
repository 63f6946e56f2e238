#include "tabvar/report/parameter_rows.h"

#include "tabvar/report/report_rows.h"

namespace tabvar {

namespace {

// Decides by status whether a variant's parameter value is shown. For status 0 (fixed), lambda and
// pi show the value and rho does not. An unusual status, such as 2, shows a value for lambda and
// pi but gets no t rows.
bool value_shown(ParameterRule kind, std::int32_t status) {
  switch (kind) {
    case ParameterRule::lambda:
      return status >= 0;
    case ParameterRule::rho:
      return status == 1;
    case ParameterRule::pi:
      return status != -1;
  }
  return false;
}

// A right-aligned word in a ten-character cell: "Fixed" after five blanks in English, "Fixe" after
// six in French.
Cell fixed_text_cell(bool english) {
  constexpr Cell kEnglish = {' ', ' ', ' ', ' ', ' ', 'F', 'i', 'x', 'e', 'd'};
  constexpr Cell kFrench = {' ', ' ', ' ', ' ', ' ', ' ', 'F', 'i', 'x', 'e'};
  return english ? kEnglish : kFrench;
}

}  // namespace

void write_parameter_rows(record_io::RecordWriter& out, const RunTables& tables, ParameterRule kind,
                          const record_io::Layout& label_layout,
                          std::initializer_list<record_io::Value> label_values,
                          const std::function<ParameterEntry(const Variant&)>& entry_of) {
  // Cells past the last variant stay blank. A fixed parameter gets the word only in the against-0
  // row; its against-1 cell stays blank.
  const int variants = variant_count(tables.card);
  CellRow values = blank_cell_row();
  CellRow against_zero = blank_cell_row();
  CellRow against_one = blank_cell_row();
  for (int j = 0; j < variants; ++j) {
    const ParameterEntry entry = entry_of(tables.variants[j]);
    if (value_shown(kind, entry.status)) values[j] = fixed_cell(entry.value);
    if (entry.status == 1) {
      against_zero[j] = t_statistic_cell(entry.t_against_zero);
      against_one[j] = t_against_one_cell(entry.t_against_one);
    } else if (entry.status == 0 && kind != ParameterRule::rho) {
      against_zero[j] = fixed_text_cell(english_report(tables.card));
    }
  }
  write_labelled_cells(out, label_layout, label_values, values, variants);
  write_continuation_row(out, against_zero, variants);
  // RHO writes two rows and the other kinds write three.
  if (kind != ParameterRule::rho) write_continuation_row(out, against_one, variants);
}

}  // namespace tabvar
