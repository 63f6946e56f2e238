// The summary table: a second view of the report model, compact enough
// for a paper. One column per variant; for every PART I variable its
// coefficient (BETA, or DELTA for a heteroskedasticity variable) and for
// every PART II parameter its value, each with its significance marks and,
// under it, the statistic the user chose; then a footer of PART III rows;
// then a note saying what the parentheses and the marks mean.
//
// Every writer renders it from here and the texts of its cells from
// estimate_texts() and footer_text(), so that no format rounds or marks a
// number differently from another. Texts are ISO 8859-1, as the model's.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tabvar/model/report_model.h"
#include "tabvar/model/table_options.h"

namespace tabvar {

// One variant's estimate in one row.
struct SummaryEstimate {
  enum class Kind : std::uint8_t {
    absent,     // the variant has no such coefficient or parameter
    estimated,  // `value`, with its t-statistic when the results give one
    fixed,      // `value` held fixed: no statistic, no marks
  };
  Kind kind = Kind::absent;
  double value = 0.0;
  std::optional<double> t;  // conditional (PART I) or against 0 (PART II)
  int marks = 0;            // significance levels the p-value is below

  // From `t`, meaningful when it is set.
  double standard_error() const;  // |value / t|
  double p_value() const;         // two-sided, normal distribution
  double interval_low() const;    // value - 1.96 SE
  double interval_high() const;   // value + 1.96 SE
};

struct SummaryRow {
  std::string key;    // "LINC", "delta_EXPER", "lambda_y", "lambda_x_2", "rho_W1"...
  std::string name;   // the variable's name ("LINC", "EXPER", "W1"); empty for LAMBDA(Y), (X)
  std::string label;  // what the row's first column says
  std::vector<SummaryEstimate> estimates;  // one per variant
};

struct SummarySection {
  std::string key;    // the report block's key: "AGE", "heteroskedasticity", "box_cox"...
  std::string title;  // its heading, report language; may be empty
  std::vector<SummaryRow> rows;
};

struct SummaryFooterRow {
  std::string key;  // the PART III row key: "observations", "log_likelihood"...
  std::string label;
  std::vector<ModelCell> cells;  // counts or numbers, one per variant
};

struct SummaryTable {
  Language language = Language::english;
  std::string title;                       // --title; empty for none
  std::vector<std::string> column_titles;  // one per variant
  std::vector<ColumnGroup> groups;         // spanning headers, in column order
  std::vector<SummarySection> sections;
  std::vector<SummaryFooterRow> footer;
  std::vector<std::string> notes;  // the statistic, the marks, fixed; then --note
  Statistic statistic = Statistic::t;
  std::vector<double> star_levels;  // decreasing
  NumberStyle numbers;              // --digits and the decimal mark, resolved
  bool has_fixed = false;           // some estimate is held fixed

  int column_count() const { return static_cast<int>(column_titles.size()); }
};

// What is wrong with the options for this model (more model names than
// variants, a group past the last column...): one line for the user.
class TableOptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The decimal mark of a table: the option's, or the language's (a comma
// in French, a point in English).
DecimalMark decimal_mark(const TableOptions& options, Language language);

// Throws TableOptionError when the model names or the groups do not fit
// the model's variants.
void check_columns(const TableOptions& options, int variants);

SummaryTable build_summary_table(const ReportModel& model, const TableOptions& options);

// The texts of one estimate's two lines: the value, its marks ("***"),
// and the line under it ("(2.31)", "(0.0123)", "[0.012, 0.154]",
// "(fixed)"; empty with --statistic none or without a t-statistic).
struct EstimateTexts {
  std::string value;
  std::string marks;
  std::string statistic;
};
EstimateTexts estimate_texts(const SummaryEstimate& estimate, const SummaryTable& table);

// The statistic alone as a number, for the writers that keep it apart
// (CSV, JSON): t, SE, p; nothing for ci, none, or without a t-statistic.
std::optional<double> statistic_value(const SummaryEstimate& estimate, Statistic statistic);

// A footer cell: a count as an integer, a number by the table's rule;
// empty when absent.
std::string footer_text(const ModelCell& cell, const SummaryTable& table);

// The keys --gof accepts: every PART III row key, in the report's order.
std::vector<std::string_view> general_statistic_keys();

// "absent", "estimated", "fixed": an estimate's state as CSV and JSON name it.
std::string_view estimate_state_name(SummaryEstimate::Kind kind);

// "t", "se", "p", "ci", "none".
std::string_view statistic_name(Statistic statistic);

}  // namespace tabvar
