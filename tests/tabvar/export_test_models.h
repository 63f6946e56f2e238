// Small report models filled by hand for the tests of the exports: what
// each format must show can be worked out from these few rows.
//
// tiny_model(): English, two variants BASE (column 1) and SPATIAL (2).
//   PART I    block "INCOME" (variable heading, title "Household income"),
//             one category LINC "Log of income", type 3 (dummy):
//               beta          "BETA coefficient"  D10.2   123.4 | absent
//               t_statistic   kSpecialLabel       (F7.2)  NaN   | -Infinity
//               lambda_x_group (no label)          LAM     1     | 12
//   PART II   block "box_cox" (underlined "Box-Cox Transformations"),
//             one variable without heading, name "":
//               lambda_y                "LAMBDA(Y)" F10.3   0.25 | 1
//               lambda_y_t_against_zero (no label)  (F7.2)  2    | fixed
//               lambda_y_t_against_one  (no label)  [F7.2]  -7.5 | absent
//   PART III  block "general" (no heading), one variable without heading:
//               observations "Sample     - Number of observations"  I10  100 | 120
//
// listing_model(): French, list-only: block 1 SIZE with two categories,
// block 2 EMPTY with none, one matrix.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tabvar/model/report_model.h"

namespace tabvar_export_test {

// A row label with every character some format must escape and an
// ISO 8859-1 letter (e9, e acute): quote, comma, semicolon, LaTeX and
// Markdown specials.
inline constexpr std::string_view kSpecialLabel =
    "t \"d\xE9"
    "f\", a;b 50% $_#{}~^\\|<>*&";

// A row as the builders make them. Keys and labels are texts that outlive
// the model (literals), as the model may keep views of them; members are
// assigned one by one so that either a view or a string takes them.
inline tabvar::ModelRow row(std::string_view key, std::string_view label, tabvar::CellLayout layout,
                            std::vector<tabvar::ModelCell> cells) {
  tabvar::ModelRow model_row;
  model_row.key = key;
  model_row.label = label;
  if (!label.empty()) {
    tabvar::LabelLine line;
    line.indent = 5;
    line.text = label;
    line.width = static_cast<int>(label.size());
    model_row.label_lines.push_back(line);
  }
  model_row.layout = layout;
  model_row.cells = std::move(cells);
  return model_row;
}

inline tabvar::ReportModel tiny_model() {
  using tabvar::CellLayout;
  using tabvar::ModelCell;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();

  tabvar::ReportModel model;
  model.language = tabvar::Language::english;
  model.reference_row = true;
  model.variants = {{1, "   R-4.6", "BASE     ", 1, "    LOGY", "LINC    ", 100},
                    {2, "   R-4.6", "SPATIAL  ", 2, "       Y", "LINC    ", 120}};
  model.parts[0].number = 1;
  model.parts[0].title = "PART I. Presented statistics";
  model.parts[1].number = 2;
  model.parts[1].title = "PART II. Parameters";
  model.parts[2].number = 3;
  model.parts[2].title = "PART III. General statistics";

  tabvar::ModelVariable category;
  category.heading = tabvar::ModelVariable::Heading::description_and_name;
  category.name = "LINC";
  category.description = "Log of income";
  category.type = 3;
  category.rows = {
      row("beta", "BETA coefficient", CellLayout::exponent,
          {ModelCell::of_number(123.4), ModelCell{}}),
      row("t_statistic", kSpecialLabel, CellLayout::t_statistic,
          {ModelCell::of_number(nan), ModelCell::of_number(-infinity)}),
      row("lambda_x_group", "", CellLayout::lam_group,
          {ModelCell::of_count(1), ModelCell::of_count(12)}),
  };
  category.t_statistics = {ModelCell::of_number(nan), ModelCell::of_number(-infinity)};
  tabvar::ModelBlock income;
  income.key = "INCOME";
  income.heading = tabvar::ModelBlock::Heading::variable;
  income.name = "INCOME";
  income.title = "Household income";
  income.variables.push_back(category);
  model.parts[0].blocks.push_back(income);

  tabvar::ModelVariable lambda_y;
  lambda_y.rows = {
      row("lambda_y", "LAMBDA(Y)", CellLayout::fixed,
          {ModelCell::of_number(0.25), ModelCell::of_number(1.0)}),
      row("lambda_y_t_against_zero", "", CellLayout::t_statistic,
          {ModelCell::of_number(2.0), ModelCell::held_fixed()}),
      row("lambda_y_t_against_one", "", CellLayout::t_against_one,
          {ModelCell::of_number(-7.5), ModelCell{}}),
  };
  lambda_y.rows[0].blank_line_before = true;
  tabvar::ModelBlock box_cox;
  box_cox.key = "box_cox";
  box_cox.heading = tabvar::ModelBlock::Heading::underlined;
  box_cox.title = "Box-Cox Transformations";
  box_cox.variables.push_back(lambda_y);
  model.parts[1].blocks.push_back(box_cox);

  tabvar::ModelVariable general;
  general.rows = {row("observations", "Sample     - Number of observations", CellLayout::count,
                      {ModelCell::of_count(100), ModelCell::of_count(120)})};
  tabvar::ModelBlock general_block;
  general_block.key = "general";
  general_block.variables.push_back(general);
  model.parts[2].blocks.push_back(general_block);
  return model;
}

// The tiny model without variants: no value columns, every row kept.
inline tabvar::ReportModel tiny_model_without_variants() {
  tabvar::ReportModel model = tiny_model();
  model.variants.clear();
  for (auto& part : model.parts) {
    for (auto& block : part.blocks) {
      for (auto& variable : block.variables) {
        variable.t_statistics.clear();
        for (auto& model_row : variable.rows) model_row.cells.clear();
      }
    }
  }
  return model;
}

inline tabvar::ReportModel listing_model() {
  tabvar::ReportModel model;
  model.language = tabvar::Language::french;
  model.list_only = true;
  model.listed_blocks = {
      {1,
       "SIZE",
       "Taille du logement",
       {{1, "SURF", "Superficie (m\xB2)"}, {2, "GARDEN", "Jardin; \"potager\""}}},
      {2, "EMPTY", "Bloc vide", {}},
  };
  model.listed_matrices = {{"WCONT", "Contigu\xEFt\xE9"}};
  return model;
}

// summary_model(): English, two variants BASE and SPATIAL, for the summary
// table's writers; t-statistics next to the marks' thresholds
// (|t| 1.645 for p 0.10, 1.960 for 0.05, 2.576 for 0.01).
//   PART I    block "INCOME" (variable heading, title "Household income"):
//               LINC  "Log of income"   0.5  t 1.96 (p 0.04996)  | 0.25 t 1.95 (p 0.0512)
//               AGE   "Age, \"years\""  -1.5 t -2.58 (p 0.00988) | absent
//               ROOMS "Rooms"           3    t NaN               | 1e-07 t 1.64 (p 0.1010)
//   PART II   block "box_cox" (underlined "Box-Cox Transformations"):
//               lambda_y "LAMBDA(Y)"    0.25 t against 0: 2      | 1 fixed
//   PART III  block "general":
//               observations    100 | 120
//               log_likelihood  -1893.452 | NaN
//               pseudo_r2       0.803 | absent
inline tabvar::ReportModel summary_model() {
  using tabvar::CellLayout;
  using tabvar::ModelCell;
  const double nan = std::numeric_limits<double>::quiet_NaN();

  tabvar::ReportModel model = tiny_model();
  const auto category = [](const char* name, const char* description, ModelCell base,
                           ModelCell base_t, ModelCell spatial, ModelCell spatial_t) {
    tabvar::ModelVariable variable;
    variable.heading = tabvar::ModelVariable::Heading::description_and_name;
    variable.name = name;
    variable.description = description;
    variable.rows = {row("beta", "BETA coefficient", CellLayout::exponent, {base, spatial})};
    variable.coefficients = {base, spatial};
    variable.t_statistics = {base_t, spatial_t};
    return variable;
  };
  model.parts[0].blocks[0].variables = {
      category("LINC", "Log of income", ModelCell::of_number(0.5), ModelCell::of_number(1.96),
               ModelCell::of_number(0.25), ModelCell::of_number(1.95)),
      category("AGE", "Age, \"years\"", ModelCell::of_number(-1.5), ModelCell::of_number(-2.58),
               ModelCell{}, ModelCell{}),
      category("ROOMS", "Rooms", ModelCell::of_number(3.0), ModelCell::of_number(nan),
               ModelCell::of_number(1e-7), ModelCell::of_number(1.64)),
  };
  tabvar::ModelVariable& general = model.parts[2].blocks[0].variables[0];
  general.rows.push_back(row("log_likelihood", "Log-likelihood", CellLayout::fixed,
                             {ModelCell::of_number(-1893.452), ModelCell::of_number(nan)}));
  general.rows.push_back(row("pseudo_r2", "Pseudo-(L)-R2", CellLayout::fixed,
                             {ModelCell::of_number(0.803), ModelCell{}}));
  return model;
}

}  // namespace tabvar_export_test
