// PART III: the same rows in every run, one value per variant: the general
// statistics, the tree of fixed and estimated parameter counts, the means.
#include <string>
#include <vector>

#include "tabvar/model/model_parts.h"
#include "tabvar/model/summary_table.h"

namespace tabvar {

namespace {

using ValueOf = ModelCell (*)(const Variant&);

// A label line: columns before the text, and the text.
struct Line {
  int indent;
  std::string_view text;
};

// One fixed row of a PART III table. The label fields start empty in the table literals and are
// filled by with_labels.
struct GeneralRow {
  std::string_view key;
  // True puts an empty line before the row; the sub-rows of a pair or tree set false.
  bool blank_line_before;
  // A label may take several lines, each at its own column. For example, lambda_y_fixed puts "-
  // Lambda(y)" at 12 and ".Fixed" at 19, and the rows below it continue that tree.
  std::vector<Line> english;
  std::vector<Line> french;
  CellLayout layout;
  // Each table gives a captureless lambda, which converts to this pointer; general_row calls it
  // once per variant.
  ValueOf value_of;
  // The lines' texts joined by one blank: the row's label, made once.
  std::string english_label{};
  std::string french_label{};
};

// Indents are dropped, so {12, "- Lambda(y)"}, {19, ".Fixed"} gives "- Lambda(y) .Fixed". An empty
// list gives an empty label.
std::string joined(const std::vector<Line>& lines) {
  std::string label;
  for (const Line& line : lines) {
    if (!label.empty()) label += ' ';
    label += line.text;
  }
  return label;
}

// Takes the table by value, fills both joined labels and returns it. Because it runs inside each
// table's static initializer, the joining happens once per table.
std::vector<GeneralRow> with_labels(std::vector<GeneralRow> rows) {
  for (GeneralRow& row : rows) {
    row.english_label = joined(row.english);
    row.french_label = joined(row.french);
  }
  return rows;
}

// Reads the variant's count for one parameter kind, as a count cell.
ModelCell count_of(const Variant& v, ParameterKind kind) {
  return ModelCell::of_count(v.PCOUNT[kind]);
}

// Adds the five fixed counts: Lambda(y), Lambda(x), DELTA, Lambda(z) and PI. RHO has no fixed kind
// in the sum. Counts 1, 2, 0, 0 and 3 give 6.
ModelCell total_fixed(const Variant& v) {
  return ModelCell::of_count(v.PCOUNT[kLambdaYFixed] + v.PCOUNT[kLambdaXFixed] +
                             v.PCOUNT[kDeltaFixed] + v.PCOUNT[kLambdaZFixed] + v.PCOUNT[kPiFixed]);
}

constexpr CellLayout kReal2 = CellLayout::fixed_two;
constexpr CellLayout kReal3 = CellLayout::fixed;
constexpr CellLayout kCount = CellLayout::count;
constexpr CellLayout kExponent = CellLayout::exponent;

// clang-format off
const std::vector<GeneralRow>& general_rows() {
  // Built on the first call and kept for the run, so keys and label texts outlive every model.
  // Table order is the order of the rows in the report. The degrees of freedom are NEST - 1, while
  // total_estimated in count_rows shows NEST itself.
  static const std::vector<GeneralRow> kRows = with_labels({
    {"log_likelihood", true, {{1, "Log-likelihood"}}, {{1, "Log de vraisemblance"}}, kReal2,
     [](const Variant& v) { return ModelCell::of_number(v.LOGL); }},
    {"degrees_of_freedom", true, {{1, "Degrees of freedom"}},
     {{1, "Degr\xE9s de libert\xE9"}}, kCount,
     [](const Variant& v) { return ModelCell::of_count(v.NEST - 1); }},
    {"pearson_r2", true, {{1, "Pearson R2"}}, {{1, "Pearson R2"}}, kReal3,
     [](const Variant& v) { return ModelCell::of_number(v.R2P); }},
    {"pearson_r2_adjusted", false, {{1, "Pearson R2 adjusted for Degrees of freedom"}},
     {{1, "Pearson R2 ajust\xE9 pour Degr\xE9s de libert\xE9"}}, kReal3,
     [](const Variant& v) { return ModelCell::of_number(v.R2PADJ); }},
    {"pseudo_r2", true, {{1, "Pseudo-(L)-R2"}}, {{1, "Pseudo-(L)-R2"}}, kReal3,
     [](const Variant& v) { return ModelCell::of_number(v.R2L); }},
    {"pseudo_r2_adjusted", false, {{1, "Pseudo-(L)-R2 adjusted for Degrees of freedom"}},
     {{1, "Pseudo-(L)-R2 ajust\xE9 pour Degr\xE9s de libert\xE9"}}, kReal3,
     [](const Variant& v) { return ModelCell::of_number(v.R2LADJ); }},
    {"average_probability_limit", true, {{1, "Average probability (Y=limit observation)"}},
     {{1, "Probabilit\xE9 moyenne (Y=observation limite)"}}, kReal3,
     [](const Variant& v) { return ModelCell::of_number(v.PLIM); }},
    // Each variant shows the sample size of its own results file.
    {"observations", true, {{1, "Sample     - Number of observations"}},
     {{1, "\xC9" "chantillon - Nombre d'observations"}}, kCount,
     [](const Variant& v) { return ModelCell::of_count(v.NOBS); }},
  });
  return kRows;
}

const std::vector<GeneralRow>& count_rows() {
  // The tree's levels come only from the indents. The French lines mostly sit one column to the
  // right of the English ones (13 against 12, 20 against 19), but the Distinct lines differ (30
  // against 28). Estimated betas are NBETA - 1.
  static const std::vector<GeneralRow> kRows = with_labels({
    {"beta_estimated", false, {{12, "- Beta .Estimated"}}, {{13, "- Beta .Estim\xE9"}}, kCount,
     [](const Variant& v) { return ModelCell::of_count(v.NBETA - 1); }},
    {"constant", false, {{19, ".Constant"}}, {{20, ".Constante"}}, kCount,
     [](const Variant& v) { return count_of(v, kConstant); }},
    {"lambda_y_fixed", false, {{12, "- Lambda(y)"}, {19, ".Fixed"}},
     {{13, "- Lambda(y)"}, {20, ".Fix\xE9"}}, kCount,
     [](const Variant& v) { return count_of(v, kLambdaYFixed); }},
    {"lambda_y_constrained", false, {{19, ".Estimated .Constrained"}},
     {{20, ".Estim\xE9 .Contraint"}}, kCount,
     [](const Variant& v) { return count_of(v, kLambdaYConstrained); }},
    {"lambda_y_distinct", false, {{30, ".Distinct"}}, {{28, ".Distinct"}}, kCount,
     [](const Variant& v) { return count_of(v, kLambdaYDistinct); }},
    {"lambda_x_fixed", false, {{12, "- Lambda(x)"}, {19, ".Fixed"}},
     {{13, "- Lambda(x)"}, {20, ".Fix\xE9"}}, kCount,
     [](const Variant& v) { return count_of(v, kLambdaXFixed); }},
    {"lambda_x_estimated", false, {{19, ".Estimated"}}, {{20, ".Estim\xE9"}}, kCount,
     [](const Variant& v) { return count_of(v, kLambdaXEstimated); }},
    {"delta_fixed", false, {{12, "- Heteroskedasticity"}, {15, "Delta"}, {19, ".Fixed"}},
     {{13, "- H\xE9t\xE9rosc\xE9" "dasticit\xE9"}, {16, "Delta"}, {20, ".Fix\xE9"}}, kCount,
     [](const Variant& v) { return count_of(v, kDeltaFixed); }},
    {"delta_estimated", false, {{19, ".Estimated"}}, {{20, ".Estim\xE9"}}, kCount,
     [](const Variant& v) { return count_of(v, kDeltaEstimated); }},
    {"lambda_z_fixed", false, {{15, "Lambda(z)"}, {19, ".Fixed"}},
     {{16, "Lambda(z)"}, {20, ".Fix\xE9"}}, kCount,
     [](const Variant& v) { return count_of(v, kLambdaZFixed); }},
    {"lambda_z_estimated", false, {{19, ".Estimated"}}, {{20, ".Estim\xE9"}}, kCount,
     [](const Variant& v) { return count_of(v, kLambdaZEstimated); }},
    {"rho_estimated", false, {{12, "- Autocorrelation"}, {15, "Rho .Estimated"}},
     {{13, "- Autocorr\xE9lation"}, {16, "Rho .Estim\xE9"}}, kCount,
     [](const Variant& v) { return count_of(v, kRhoEstimated); }},
    {"pi_fixed", false, {{15, "Pi  .Fixed"}}, {{16, "Pi  .Fix\xE9"}}, kCount,
     [](const Variant& v) { return count_of(v, kPiFixed); }},
    {"pi_estimated", false, {{19, ".Estimated"}}, {{20, ".Estim\xE9"}}, kCount,
     [](const Variant& v) { return count_of(v, kPiEstimated); }},
    {"total_fixed", false, {{12, "- Total"}, {19, ".Fixed"}}, {{13, "- Total"}, {20, ".Fix\xE9"}},
     kCount, [](const Variant& v) { return total_fixed(v); }},
    {"total_estimated", false, {{19, ".Estimated"}}, {{20, ".Estim\xE9"}}, kCount,
     [](const Variant& v) { return ModelCell::of_count(v.NEST); }},
  });
  return kRows;
}

const std::vector<GeneralRow>& mean_rows() {
  static const std::vector<GeneralRow> kRows = with_labels({
    {"mean_y", true, {{1, "Mean of observed Y"}}, {{1, "Moyenne de Y observ\xE9"}}, kExponent,
     [](const Variant& v) { return ModelCell::of_number(v.YMEAN); }},
    {"mean_expected_y", true, {{1, "Mean of estimated E(Y)"}},
     {{1, "Moyenne de E(Y) estim\xE9"}}, kExponent,
     [](const Variant& v) { return ModelCell::of_number(v.EYMEAN); }},
  });
  return kRows;
}
// clang-format on

ModelRow general_row(const GeneralRow& table_row, const ModelInput& in) {
  // Only english selects the English texts here; any other language gets the French ones.
  // labels.cc does the reverse, where only french selects French.
  const bool english = in.language == Language::english;
  ModelRow row;
  row.key = table_row.key;
  row.blank_line_before = table_row.blank_line_before;
  row.layout = table_row.layout;
  // The joined label from with_labels is copied, and the separate lines follow for layouts that
  // print them one by one.
  row.label = english ? table_row.english_label : table_row.french_label;
  for (const Line& line : english ? table_row.english : table_row.french) {
    // Each line records its column, its text and its length in bytes as its width.
    row.label_lines.push_back({line.indent, line.text, static_cast<int>(line.text.size())});
  }
  // One cell per variant, in variant order. No variants gives a row without cells, and variants[j]
  // must exist for every j below in.variants.
  row.cells.reserve(static_cast<std::size_t>(in.variants));
  for (int j = 0; j < in.variants; ++j) {
    row.cells.push_back(table_row.value_of(in.tables.variants[j]));
  }
  return row;
}

// One block holding every row in one variable without a heading.
ModelBlock rows_block(std::string_view key, const std::vector<GeneralRow>& table,
                      const ModelInput& in) {
  // Only the key and one unnamed variable are set here; heading and title keep ModelBlock's
  // defaults unless the caller changes them.
  ModelBlock block;
  block.key = std::string(key);
  ModelVariable variable;
  for (const GeneralRow& table_row : table) variable.rows.push_back(general_row(table_row, in));
  block.variables.push_back(std::move(variable));
  return block;
}

}  // namespace

// Keys in report order: general rows, then counts, then means. The first call builds all three
// tables.
std::vector<std::string_view> general_statistic_keys() {
  std::vector<std::string_view> keys;
  for (const auto* table : {&general_rows(), &count_rows(), &mean_rows()}) {
    for (const GeneralRow& row : *table) keys.push_back(row.key);
  }
  return keys;
}

// The three blocks always appear in the same order. Only the counts block gets a heading line,
// whose title follows the same english-or-French test as general_row.
ModelPart build_general_statistics(const ModelInput& in) {
  ModelPart part;
  part.blocks.push_back(rows_block("general", general_rows(), in));
  ModelBlock counts = rows_block("parameter_counts", count_rows(), in);
  counts.heading = ModelBlock::Heading::line;
  counts.title = in.language == Language::english
                     ? "Total number of fixed or estimated parameters:"
                     : "Nombre total de param\xE8tres fix\xE9s ou estim\xE9s:";
  part.blocks.push_back(std::move(counts));
  part.blocks.push_back(rows_block("means", mean_rows(), in));
  return part;
}

}  // namespace tabvar
