#include "tabvar/report/statistic_cells.h"

namespace tabvar {

void fill_variant_statistics(StatisticCells& cells, int variant,
                             const std::array<double, kStatistics>& statistics,
                             double reference_derivative, TStatistic t_statistic) {
  cells[0][variant] = exponent_cell(statistics[0]);
  cells[1][variant] = exponent_cell(statistics[1]);
  cells[2][variant] = exponent_cell(statistics[2]);
  for (int s = 3; s < 7; ++s) cells[s][variant] = fixed_cell(statistics[s]);
  // No test of the divisor: a zero reference derivative gives an infinite
  // or NaN rate, which the cell shows as such.
  cells[7][variant] = exponent_cell(statistics[7] / reference_derivative);
  if (t_statistic == TStatistic::shown) cells[8][variant] = t_statistic_cell(statistics[8]);
}

void write_selected_statistic_rows(record_io::RecordWriter& out, const RunTables& tables,
                                   const StatisticCells& cells) {
  const int variants = variant_count(tables.card);
  for (int s = 0; s < kStatistics; ++s) {
    if (tables.card.NSTAT[s] > 0) write_statistic_row(out, tables.STATLAB[s], cells[s], variants);
  }
}

}  // namespace tabvar
