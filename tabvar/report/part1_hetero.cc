/*
 * Writes the heteroskedasticity block of PART I's statistics, one variable of the
 * heteroskedasticity function at a time. Before any row is written, STATLAB entries 1, 6, 7, 8 and
 * 9 are overwritten in the shared tables with their DELTA wording in the report's language. Each
 * variable's cells are gathered across the variants and then written as a description row followed
 * by the selected statistic rows.
 */
#include "tabvar/report/part1_hetero.h"

#include <algorithm>
#include <string_view>

#include "tabvar/report/report_rows.h"
#include "tabvar/report/statistic_cells.h"

namespace tabvar {

namespace {

struct DeltaLabel {
  int statistic;  // 1-based, as STATLAB(s)
  std::string_view english;
  std::string_view french;
};

constexpr DeltaLabel kDeltaLabels[] = {
    {1, "DELTA coefficient", "Coefficient DELTA"},
    {6, "Correlation (Y,Z_m) original units", "Corr\xE9lation (Y,Z_m) unit\xE9s origin."},
    {7, "Correlation (Y,Z_m) Box-Cox transf.", "Corr\xE9lation (Y,Z_m) transf. Box-Cox"},
    {8, "Marg. Rate of Subst.(d X_ref/d Z_m)", "Taux Marg. de Subst.(d X_ref/d Z_m)"},
    {9, "Conditional t-statistic for DELTA", "Stat. t conditionnelle pour DELTA"},
};

// Copies at most 35 characters; shorter text is padded with blanks.
Label padded_label(std::string_view text) {
  Label label = blanks<35>();
  std::copy_n(text.begin(), std::min(text.size(), label.size()), label.begin());
  return label;
}

void replace_labels_for_delta(RunTables& tables) {
  const bool english = english_report(tables.card);
  for (const DeltaLabel& replacement : kDeltaLabels) {
    // The statistic numbers are 1-based, so statistic 6 goes to STATLAB index 5.
    tables.STATLAB[replacement.statistic - 1] =
        padded_label(english ? replacement.english : replacement.french);
  }
}

}  // namespace

void write_heteroskedasticity_statistics(RunTables& tables, record_io::RecordWriter& out) {
  if (tables.card.NDT <= 0) return;
  write_heteroskedasticity_heading(out, english_report(tables.card));
  replace_labels_for_delta(tables);

  const int variants = variant_count(tables.card);
  for (int m = 0; m < tables.card.NDT; ++m) {
    StatisticCells cells = blank_statistic_cells();
    for (int j = 0; j < variants; ++j) {
      const Variant& variant = tables.variants[j];
      const std::int32_t status = variant.HFLAG[m];
      // A negative status leaves this variant's cells blank. Status 1 shows the t-statistic;
      // status 0 or any other non-negative status leaves it blank.
      if (status < 0) continue;
      // A fixed DELTA has no t-statistic to show.
      fill_variant_statistics(cells, j, variant.HSTATS[m], variant.REFDER,
                              status == 1 ? TStatistic::shown : TStatistic::left_blank);
    }
    write_description_row(out, tables.definitions.HDESC[m], tables.HNAME[m]);
    write_selected_statistic_rows(out, tables, cells);
  }
}

}  // namespace tabvar
