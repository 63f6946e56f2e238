// The cell grid of PART I: nine statistics by ten variants, filled for one
// category (or one heteroskedasticity variable) at a time and written as
// the statistic rows that the control card selects.
#pragma once

#include <array>

#include "record_io/record_writer.h"
#include "tabvar/input/run_tables.h"
#include "tabvar/report/report_rows.h"

namespace tabvar {

// cells[s - 1][j]: statistic s of variant j.
using StatisticCells = std::array<CellRow, kStatistics>;

inline StatisticCells blank_statistic_cells() {
  StatisticCells cells;
  cells.fill(blank_cell_row());
  return cells;
}

enum class TStatistic : bool { left_blank, shown };

// Fills the cells of variant j from its nine statistics: BETA (or DELTA)
// and the derivatives in D10.2, elasticities and correlations in F10.3,
// the marginal rate of substitution statistic 8 / reference derivative in
// D10.2 and, when shown, the conditional t-statistic in parentheses.
void fill_variant_statistics(StatisticCells& cells, int variant,
                             const std::array<double, kStatistics>& statistics,
                             double reference_derivative, TStatistic t_statistic);

// One statistic row for every s whose NSTAT(s) is greater than 0.
void write_selected_statistic_rows(record_io::RecordWriter& out, const RunTables& tables,
                                   const StatisticCells& cells);

}  // namespace tabvar
