#include "tabvar/export/plot_data.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "tabvar/export/export_text.h"
#include "tabvar/export/plot_axis.h"

namespace tabvar {

namespace {

// Both texts pass through utf8_text, so the fallback is used only when `preferred` is empty before
// conversion.
std::string first_nonempty(const std::string& preferred, const std::string& fallback) {
  return utf8_text(preferred.empty() ? fallback : preferred);
}

PlotGroup t_statistic_group(const ModelBlock& block) {
  PlotGroup group{first_nonempty(block.title, block.name), {}};
  for (const ModelVariable& variable : block.variables) {
    // A variable without t-statistics gives no line; a block where every variable lacks them gives
    // an empty group, which plot_data then leaves out.
    if (variable.t_statistics.empty()) continue;
    PlotLine line{first_nonempty(variable.description, variable.name), {}};
    for (const ModelCell& cell : variable.t_statistics) {
      if (cell.kind == ModelCell::Kind::number) {
        // t-statistics are never marked fixed and never carry an interval; only lambda lines do.
        line.estimates.push_back(PlotEstimate{cell.number, false, std::nullopt});
      } else {
        // The empty slot keeps the following cells at their variant's index.
        line.estimates.emplace_back();
      }
    }
    group.lines.push_back(std::move(line));
  }
  return group;
}

const ModelRow* row_keyed(const ModelVariable& variable, const std::string& key) {
  for (const ModelRow& row : variable.rows) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

// LAMBDA(Y) and the groups carry their label on the value row; a
// heteroskedasticity variable is known by its description.
std::string lambda_label(const ModelVariable& variable, const ModelRow& values) {
  // With no heading, the variable is a LAMBDA(Y) or group row, so the value row's label names the
  // line; otherwise its description, or failing that its name, does.
  if (variable.heading == ModelVariable::Heading::none) return utf8_text(values.label);
  return first_nonempty(variable.description, variable.name);
}

PlotLine lambda_line(const ModelVariable& variable, const ModelRow& values, const ModelRow* t_row) {
  PlotLine line{lambda_label(variable, values), {}};
  for (std::size_t j = 0; j < values.cells.size(); ++j) {
    const ModelCell& value = values.cells[j];
    if (value.kind != ModelCell::Kind::number) {
      line.estimates.emplace_back();
      continue;
    }
    // A missing t row, or one with fewer cells than the value row, gives a default ModelCell for
    // the cells it lacks.
    const ModelCell t = t_row != nullptr && j < t_row->cells.size() ? t_row->cells[j] : ModelCell{};
    // A fixed t cell marks the estimate fixed, and lambda_interval then returns nothing because
    // the cell is not a number, so a fixed λ shows its point only.
    line.estimates.push_back(PlotEstimate{value.number, t.kind == ModelCell::Kind::fixed,
                                          lambda_interval(value.number, t)});
  }
  return line;
}

// One line per variable that has a value row under one of `keys`.
PlotGroup lambda_group(const ModelBlock& block, std::initializer_list<std::string_view> keys) {
  PlotGroup group{utf8_text(block.title), {}};
  for (const ModelVariable& variable : block.variables) {
    for (const std::string_view key : keys) {
      // Keys are tried in the order given, so a variable with both a lambda_y and a lambda_x row
      // yields two lines, the lambda_y one first.
      const ModelRow* values = row_keyed(variable, std::string(key));
      if (values == nullptr) continue;
      // The t row's key is the value key with a suffix, for example "lambda_y_t_against_zero".
      const ModelRow* t_row = row_keyed(variable, std::string(key) + "_t_against_zero");
      group.lines.push_back(lambda_line(variable, *values, t_row));
    }
  }
  return group;
}

}  // namespace

std::optional<PlotInterval> lambda_interval(double lambda, const ModelCell& t_against_zero) {
  if (t_against_zero.kind != ModelCell::Kind::number) return std::nullopt;
  const double t = t_against_zero.number;
  // A zero t would divide by zero in the half-width.
  if (!std::isfinite(t) || t == 0.0 || !plottable(lambda)) return std::nullopt;
  // Since t = λ / s.e., |λ / t| gives back the standard error: with λ = 0.5 and t = 2, s.e. =
  // 0.25, the half-width is 1.96 × 0.25 = 0.49, and the interval is [0.01, 0.99]. fabs keeps the
  // width positive for a negative t.
  const double half_width = kIntervalZ * std::fabs(lambda / t);
  const PlotInterval interval{lambda - half_width, lambda + half_width};
  if (!plottable(interval.low) || !plottable(interval.high)) return std::nullopt;
  return interval;
}

PlotData plot_data(const ReportModel& model) {
  PlotData data;
  for (const ModelVariant& variant : model.variants) {
    const std::string name = utf8_text(bare(variant.name));
    // A name that is blank after bare and utf8_text is replaced by the variant's column number, so
    // every variant still has a legend text.
    data.variant_names.push_back(name.empty() ? std::to_string(variant.column) : name);
  }
  for (const ModelBlock& block : model.parts[0].blocks) {
    PlotGroup group = t_statistic_group(block);
    if (!group.lines.empty()) data.t_statistics.push_back(std::move(group));
  }
  for (const ModelBlock& block : model.parts[1].blocks) {
    PlotGroup group;
    // Blocks with any other key leave the group empty, and it is dropped below.
    if (block.key == "box_cox") {
      group = lambda_group(block, {"lambda_y", "lambda_x"});
    } else if (block.key == "heteroskedasticity") {
      group = lambda_group(block, {"lambda_z"});
    }
    if (!group.lines.empty()) data.lambdas.push_back(std::move(group));
  }
  return data;
}

}  // namespace tabvar
