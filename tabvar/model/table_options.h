// What the user asks of an exported table beyond its format: which table
// (the full report or the summary), which rows, under which names, and how
// its numbers read. Parsed once from the command line; read by the model's
// views (content control, the summary table) and by the writers.
//
// Texts given on the command line are kept as ISO 8859-1, as the model's
// own texts are (the parser refuses characters beyond it).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tabvar {

enum class TableKind : std::uint8_t {
  full,     // every row of the report's three parts
  summary,  // one column per variant: coefficients, statistics, marks, a footer
};

// What the summary table shows in parentheses under a coefficient.
enum class Statistic : std::uint8_t {
  t,     // the conditional t-statistic
  se,    // the standard error |coefficient / t|
  p,     // the two-sided p-value from the normal distribution
  ci,    // the 95 % interval coefficient +- 1.96 SE, in brackets
  none,  // nothing under the coefficient
};

enum class DecimalMark : std::uint8_t { point, comma };

// How a paper format writes a number: `decimals` fixed decimals when set;
// otherwise the table's own rule (three significant digits in the summary,
// the report's rounding in the full table).
struct NumberStyle {
  std::optional<int> decimals;
  DecimalMark mark = DecimalMark::point;
};

// --keep PATTERN / --drop PATTERN, applied in the order given.
struct ContentRule {
  bool keep = true;
  std::string pattern;  // a glob: * any run of characters, ? one, [abc] one of
};

// --group "TITLE=FIRST-LAST": a header spanning columns FIRST to LAST (1-based).
struct ColumnGroup {
  std::string title;
  int first = 1;
  int last = 1;
};

// --label NAME=TEXT.
struct Relabel {
  std::string name;
  std::string text;
};

struct TableOptions {
  TableKind kind = TableKind::full;
  std::vector<std::string> model_names;  // --model-names, in column order
  std::vector<ColumnGroup> groups;
  Statistic statistic = Statistic::t;
  // Significance levels in decreasing order: a coefficient whose p-value is
  // below k of them has k marks. Empty: no marks.
  std::vector<double> star_levels = {0.10, 0.05, 0.01};
  // PART III row keys of the summary table's footer, in order.
  std::vector<std::string> gof = {"observations", "log_likelihood", "pseudo_r2"};
  std::vector<ContentRule> content;
  std::vector<Relabel> labels;
  std::array<bool, 3> parts = {true, true, true};  // --parts, the full table
  std::string title;                               // --title, empty for none
  std::string note;                                // --note, empty for none
  std::optional<int> digits;                       // --digits
  std::optional<DecimalMark> decimal_mark;         // --decimal-mark; else the language's
};

}  // namespace tabvar
