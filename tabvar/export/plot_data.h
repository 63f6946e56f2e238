// What the coefficient plot draws, taken from the report model: for each
// panel, groups of lines (one per variable), each line with one estimate
// per variant. Texts are UTF-8, not yet escaped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tabvar/model/report_model.h"

namespace tabvar {

inline constexpr double kIntervalZ = 1.96;  // two-sided 95 % normal quantile

struct PlotInterval {
  double low = 0.0;
  double high = 0.0;
};

struct PlotEstimate {
  double value = 0.0;
  bool fixed = false;                    // a parameter held fixed
  std::optional<PlotInterval> interval;  // λ ± 1.96 s.e. when it can be computed
};

struct PlotLine {
  std::string label;
  std::vector<std::optional<PlotEstimate>> estimates;  // one per variant; empty: none
};

struct PlotGroup {
  std::string title;
  std::vector<PlotLine> lines;
};

struct PlotData {
  std::vector<std::string> variant_names;  // bare, or the column number when blank
  std::vector<PlotGroup> t_statistics;     // PART I categories, heteroskedasticity
  std::vector<PlotGroup> lambdas;          // LAMBDA(Y), (X) groups, (Z)
};

PlotData plot_data(const ReportModel& model);

// λ ± 1.96 |λ / t|, t being the t-statistic against 0; nothing when t is
// not a number (fixed, absent), zero or not finite, or when an end of the
// interval could not be drawn.
std::optional<PlotInterval> lambda_interval(double lambda, const ModelCell& t_against_zero);

}  // namespace tabvar
