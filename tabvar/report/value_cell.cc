#include "tabvar/report/value_cell.h"

#include <cmath>

#include "record_io/record_writer.h"

namespace tabvar {

namespace {

struct CellLayouts {
  record_io::Layout exponent = record_io::compile_layout("(D10.2)");
  record_io::Layout fixed = record_io::compile_layout("(F10.3)");
  record_io::Layout t_statistic = record_io::compile_layout("(' (',F7.2,')')");
  record_io::Layout t_against_one = record_io::compile_layout("(' [',F7.2,']')");
  record_io::Layout t_against_one_large = record_io::compile_layout("(' [',F7.0,']')");
  // The LAM labels write 9 positions and leave the 10th blank.
  record_io::Layout lam_one_digit = record_io::compile_layout("('    LAM ',I1)");
  record_io::Layout lam_two_digits = record_io::compile_layout("('   LAM ',I2)");
};

const CellLayouts& cell_layouts() {
  static const CellLayouts layouts;
  return layouts;
}

Cell format_cell(const record_io::Layout& layout, record_io::Value value) {
  Cell cell;
  record_io::write_in_memory(cell, layout, {value});
  return cell;
}

}  // namespace

Cell exponent_cell(double value) {
  return format_cell(cell_layouts().exponent, value);
}

Cell fixed_cell(double value) {
  return format_cell(cell_layouts().fixed, value);
}

Cell t_statistic_cell(double value) {
  return format_cell(cell_layouts().t_statistic, value);
}

Cell t_against_one_cell(double value) {
  // Large statistics drop their decimals so that they still fit the
  // bracket; NaN fails the comparison and takes the same form.
  const bool small = std::fabs(value) < 999.0;
  return format_cell(small ? cell_layouts().t_against_one : cell_layouts().t_against_one_large,
                     value);
}

Cell lam_cell(std::int32_t group) {
  return format_cell(group < 10 ? cell_layouts().lam_one_digit : cell_layouts().lam_two_digits,
                     group);
}

}  // namespace tabvar
