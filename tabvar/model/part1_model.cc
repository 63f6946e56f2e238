// PART I: for every category that some variant contains, in the order of
// the definitions file, the selected statistic rows and the LAM row; then
// the heteroskedasticity variables with the statistics of their DELTA.
#include <string>

#include "tabvar/model/labels.h"
#include "tabvar/model/model_parts.h"

namespace tabvar {

namespace {

constexpr CellLayout kStatisticLayouts[kStatisticCount] = {
    CellLayout::exponent, CellLayout::exponent, CellLayout::exponent,
    CellLayout::fixed,    CellLayout::fixed,    CellLayout::fixed,
    CellLayout::fixed,    CellLayout::exponent, CellLayout::t_statistic,
};

constexpr int kTStatistic = 8;  // statistic 9, 0-based

using StatisticColumns = std::array<std::vector<ModelCell>, kStatisticCount>;

StatisticColumns absent_columns(int variants) {
  StatisticColumns columns;
  for (auto& column : columns) column.assign(static_cast<std::size_t>(variants), ModelCell{});
  return columns;
}

// The nine statistics of variant j: statistic 8 is the derivative divided
// by the reference derivative, with no test of the divisor (a zero gives
// an infinite or NaN rate, shown as such).
void fill_statistics(StatisticColumns& columns, int j, const std::array<double, kStatistics>& stats,
                     double reference_derivative, bool with_t_statistic) {
  for (int s = 0; s < kStatisticCount; ++s) {
    if (s == kTStatistic && !with_t_statistic) continue;
    const double value = s == 7 ? stats[7] / reference_derivative : stats[s];
    columns[s][j] = ModelCell::of_number(value);
  }
}

// The statistic rows that the card selects, statistic s when NSTAT(s) > 0.
void add_statistic_rows(ModelVariable& variable, const ModelInput& in, bool delta,
                        StatisticColumns& columns) {
  const auto& labels = statistic_labels(in.language, delta);
  const auto& keys = statistic_keys(delta);
  variable.coefficients = columns[0];
  variable.t_statistics = columns[kTStatistic];
  variable.rows.reserve(kStatisticCount + 1);
  for (int s = 0; s < kStatisticCount; ++s) {
    if (in.tables.card.NSTAT[s] <= 0) continue;
    ModelRow row = labelled_row(keys[s], labels[s], 5, 35, kStatisticLayouts[s]);
    row.cells = std::move(columns[s]);
    variable.rows.push_back(std::move(row));
  }
}

bool lam_label_suppressed(const std::array<char, 3>& code) {
  return code == kUntransformed;
}

ModelVariable category_variable(const ModelInput& in, int category,
                                const Description& description) {
  const int variants = in.variants;
  ModelVariable variable;
  variable.heading = ModelVariable::Heading::description_and_name;
  variable.name = trailing_trimmed(in.tables.definitions.CATNAME[category]);
  variable.description = trailing_trimmed(description);
  variable.type = in.tables.definitions.CATTYPE[category];

  StatisticColumns columns = absent_columns(variants);
  ModelRow lam = continuation_row("lambda_x_group", CellLayout::lam_group);
  lam.cells.assign(static_cast<std::size_t>(variants), ModelCell{});
  for (int j = 0; j < variants; ++j) {
    const Variant& v = in.tables.variants[j];
    if (v.USED[category] == 0) continue;
    fill_statistics(columns, j, v.STATS[category], v.REFDER, true);
    if (!lam_label_suppressed(v.LAMCODE[category])) {
      lam.cells[j] = ModelCell::of_count(v.LAMGRP[category]);
    }
  }
  add_statistic_rows(variable, in, false, columns);
  variable.rows.push_back(std::move(lam));
  return variable;
}

bool used_by_some_variant(const ModelInput& in, int category) {
  for (int j = 0; j < in.variants; ++j) {
    if (in.tables.variants[j].USED[category] != 0) return true;
  }
  return false;
}

// Every variable of the heteroskedasticity function, also when no variant
// has its DELTA; a fixed DELTA shows no t-statistic.
ModelBlock heteroskedasticity_block(const ModelInput& in) {
  ModelBlock block;
  block.key = "heteroskedasticity";
  block.heading = ModelBlock::Heading::underlined;
  block.title = std::string(heteroskedasticity_heading(in.language));
  const int variants = in.variants;
  for (int m = 0; m < in.tables.card.NDT; ++m) {
    ModelVariable variable;
    variable.heading = ModelVariable::Heading::description_and_name;
    variable.name = trailing_trimmed(in.tables.HNAME[m]);
    variable.description = trailing_trimmed(in.tables.definitions.HDESC[m]);
    StatisticColumns columns = absent_columns(variants);
    for (int j = 0; j < variants; ++j) {
      const Variant& v = in.tables.variants[j];
      if (v.HFLAG[m] < 0) continue;
      fill_statistics(columns, j, v.HSTATS[m], v.REFDER, v.HFLAG[m] == 1);
    }
    add_statistic_rows(variable, in, true, columns);
    block.variables.push_back(std::move(variable));
  }
  return block;
}

}  // namespace

ModelPart build_presented_statistics(const ModelInput& in) {
  const Definitions& definitions = in.tables.definitions;
  ModelPart part;
  for (const DefinitionsBlock& header : definitions.blocks) {
    ModelBlock block;
    block.key = trailing_trimmed(header.name);
    block.heading = ModelBlock::Heading::variable;
    block.name = block.key;
    block.title = trailing_trimmed(header.description);
    const int end = header.first_category + header.category_count;
    for (int category = header.first_category; category < end; ++category) {
      if (!used_by_some_variant(in, category)) continue;
      block.variables.push_back(category_variable(in, category, definitions.CATDESC[category]));
    }
    if (!block.variables.empty()) part.blocks.push_back(std::move(block));
  }
  if (in.tables.card.NDT > 0) part.blocks.push_back(heteroskedasticity_block(in));
  return part;
}

}  // namespace tabvar
