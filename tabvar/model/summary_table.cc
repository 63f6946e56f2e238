#include "tabvar/model/summary_table.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tabvar/model/content_control.h"
#include "tabvar/model/readable_number.h"
#include "tabvar/model/text.h"

namespace tabvar {

namespace {

constexpr double kNormalQuantile975 = 1.96;  // the 95 % interval's half-width in SEs
constexpr int kSignificantDigits = 3;        // the summary's numbers without --digits
constexpr int kStatisticDecimals = 2;        // t-statistics
constexpr int kProbabilityDecimals = 3;      // p-values

// `key` is matched against a PART III ModelRow's key in footer_label; the table's language picks
// `english` or `french`.
struct FooterLabel {
  std::string_view key, english, french;
};

// Shorter labels than the report's for the rows a footer usually holds.
// clang-format off
constexpr FooterLabel kFooterLabels[] = {
    {"observations", "Observations", "Observations"},
    {"log_likelihood", "Log-likelihood", "Log-vraisemblance"},
    {"degrees_of_freedom", "Degrees of freedom", "Degr\xE9s de libert\xE9"},
    {"pearson_r2", "Pearson R\xB2", "R\xB2 de Pearson"},
    {"pearson_r2_adjusted", "Adjusted Pearson R\xB2", "R\xB2 de Pearson ajust\xE9"},
    {"pseudo_r2", "Pseudo-(L)-R\xB2", "Pseudo-(L)-R\xB2"},
    {"pseudo_r2_adjusted", "Adjusted pseudo-(L)-R\xB2", "Pseudo-(L)-R\xB2 ajust\xE9"},
    {"average_probability_limit", "Average probability (Y = limit)",
     "Probabilit\xE9 moyenne (Y = limite)"},
    {"mean_y", "Mean of observed Y", "Moyenne de Y observ\xE9"},
    {"mean_expected_y", "Mean of estimated E(Y)", "Moyenne de E(Y) estim\xE9"},
};
// clang-format on

struct NoteTexts {
  // `t`, `se`, `p` and `ci` are the notes_of line for each Statistic; `marks_tail` follows the
  // list of marks; `fixed_word` goes in parentheses under a fixed estimate; `fixed_note` is added
  // once some estimate is fixed.
  std::string_view t, se, p, ci, marks_tail, fixed_word, fixed_note;
};

constexpr NoteTexts kEnglishNotes{
    "Conditional t-statistics in parentheses; for the parameters, t-statistics against 0.",
    "Standard errors in parentheses (|coefficient / t|).",
    "Two-sided p-values in parentheses (normal distribution).",
    "95% confidence intervals in brackets (coefficient \xB1 1.96 standard errors).",
    " (two-sided, from the t-statistic and the normal distribution).",
    "fixed",
    "fixed: the parameter was held fixed, not estimated.",
};

// The escapes are split into separate literals ("\xC9" "carts") because a hex escape runs on
// through every following hex digit, and "c" and "a" are hex digits, so "\xC9carts" would not be
// one byte followed by "carts".
constexpr NoteTexts kFrenchNotes{
    "Statistiques t conditionnelles entre parenth\xE8ses ; pour les param\xE8tres, statistiques t "
    "contre 0.",
    "\xC9"
    "carts-types entre parenth\xE8ses (|coefficient / t|).",
    "Valeurs p bilat\xE9rales entre parenth\xE8ses (loi normale).",
    "Intervalles de confiance \xE0 95 % entre crochets (coefficient \xB1 1,96 \xE9"
    "cart-type).",
    " (bilat\xE9ral, d'apr\xE8s la statistique t et la loi normale).",
    "fix\xE9",
    "fix\xE9 : param\xE8tre fix\xE9, non estim\xE9.",
};

// Every language other than French gets the English notes.
const NoteTexts& note_texts(Language language) {
  return language == Language::french ? kFrenchNotes : kEnglishNotes;
}

// The --label text for a row answering to these names, the key first.
const std::string* relabel(const TableOptions& options, std::string_view key,
                           std::string_view name) {
  // The key is tried before the name, and an empty one is skipped, so relabel(options, {}, name)
  // matches on the name alone. The labels are scanned from the back, so the last --label given for
  // a name wins. The result points into `options` and lives as long as it does.
  for (const std::string_view wanted : {key, name}) {
    if (wanted.empty()) continue;
    for (auto it = options.labels.rbegin(); it != options.labels.rend(); ++it) {
      if (it->name == wanted) return &it->text;
    }
  }
  return nullptr;
}

// Counts the levels strictly above the p-value: with levels {0.10, 0.05, 0.01} and p = 0.03 the
// result is 2. The order of the levels does not matter here. Fixed estimates and estimates without
// a t-statistic get no marks.
int marks_of(const SummaryEstimate& estimate, const std::vector<double>& levels) {
  if (estimate.kind != SummaryEstimate::Kind::estimated || !estimate.t) return 0;
  const double p = estimate.p_value();
  return static_cast<int>(
      std::count_if(levels.begin(), levels.end(), [p](double level) { return p < level; }));
}

// The estimate of a value cell and its t-statistic cell.
SummaryEstimate estimate_of(const ModelCell& value, const ModelCell& t, bool fixed_without_t) {
  // Starts as absent, so a value cell that is not a number (absent, count or fixed) gives an
  // absent estimate.
  SummaryEstimate estimate;
  if (value.kind != ModelCell::Kind::number) return estimate;
  estimate.value = value.number;
  if (t.kind == ModelCell::Kind::fixed) {
    estimate.kind = SummaryEstimate::Kind::fixed;
  } else if (t.kind == ModelCell::Kind::number) {
    estimate.kind = SummaryEstimate::Kind::estimated;
    estimate.t = t.number;
  } else {
    // No t cell at all: for a DELTA this means held fixed, while for a BETA the estimate stays
    // estimated, but without `t`, so it later gets no statistic and no marks.
    estimate.kind =
        fixed_without_t ? SummaryEstimate::Kind::fixed : SummaryEstimate::Kind::estimated;
  }
  return estimate;
}

std::string section_title(const ModelBlock& block) {
  if (block.heading == ModelBlock::Heading::variable && block.title.empty()) return block.name;
  return block.title;
}

// PART I: the coefficient of every variable. A DELTA without a
// t-statistic was held fixed.
void add_coefficient_rows(SummarySection& section, const ModelBlock& block, bool delta) {
  for (const ModelVariable& variable : block.variables) {
    if (variable.coefficients.empty()) continue;
    SummaryRow row;
    row.key = delta ? "delta_" + variable.name : variable.name;
    row.name = variable.name;
    row.label = variable.description.empty() ? variable.name : variable.description;
    for (std::size_t j = 0; j < variable.coefficients.size(); ++j) {
      // When there are fewer t-statistics than coefficients, the missing ones are absent cells,
      // which estimate_of settles by the `delta` flag.
      const ModelCell t = j < variable.t_statistics.size() ? variable.t_statistics[j] : ModelCell{};
      row.estimates.push_back(estimate_of(variable.coefficients[j], t, delta));
    }
    section.rows.push_back(std::move(row));
  }
}

// PART II: a row per parameter, from its value row and the row against 0
// that follows it. A --label of a heteroskedasticity variable or a matrix
// renames what follows "LAMBDA(Z)", "RHO" or "PI".
void add_parameter_rows(SummarySection& section, const ModelBlock& block,
                        const TableOptions& options) {
  for (const ModelVariable& variable : block.variables) {
    // Precedence for the text after the parameter's own label: the variable's --label, then its
    // description, then its name.
    const std::string* relabelled = relabel(options, {}, variable.name);
    const std::string described = relabelled != nullptr          ? *relabelled
                                  : variable.description.empty() ? variable.name
                                                                 : variable.description;
    for (std::size_t r = 0; r < variable.rows.size(); ++r) {
      const ModelRow& value_row = variable.rows[r];
      SummaryRow row;
      row.name = variable.name;
      if (value_row.key == "lambda_y") {
        row.key = "lambda_y";
        row.label = std::string(value_row.label);
      } else if (value_row.key == "lambda_x") {
        row.key = "lambda_x_" + variable.name;
        row.name.clear();
        row.label = std::string(value_row.label);
      } else if (value_row.key == "lambda_z" || value_row.key == "rho" || value_row.key == "pi") {
        row.key = std::string(value_row.key) + "_" + variable.name;
        row.label = std::string(value_row.label) + " " + described;
      } else {
        continue;
      }
      // A t row is taken only when the next row is a continuation row (it has no label lines). For
      // example, rows [rho, its t row] give RHO its t-statistics, and the cells are read at the
      // same variant index j.
      const bool has_t = r + 1 < variable.rows.size() && variable.rows[r + 1].label_lines.empty();
      for (std::size_t j = 0; j < value_row.cells.size(); ++j) {
        const ModelCell t = has_t ? variable.rows[r + 1].cells[j] : ModelCell{};
        row.estimates.push_back(estimate_of(value_row.cells[j], t, false));
      }
      section.rows.push_back(std::move(row));
    }
  }
}

// A row key listed in kFooterLabels gets its short label; any other row gets its report label
// lines joined by one blank, skipping lines that are empty once bared.
std::string footer_label(const ModelRow& row, Language language) {
  for (const FooterLabel& label : kFooterLabels) {
    if (label.key == row.key) {
      return std::string(language == Language::french ? label.french : label.english);
    }
  }
  // The report's label lines joined, without the blanks that aligned them.
  std::string label;
  for (const LabelLine& line : row.label_lines) {
    const std::string text = bare(line.text);
    if (text.empty()) continue;
    if (!label.empty()) label += ' ';
    label += text;
  }
  return label;
}

// Searches every PART III block and returns the first row with this key; null when no row has it.
const ModelRow* general_row(const ReportModel& model, std::string_view key) {
  for (const ModelBlock& block : model.parts[2].blocks) {
    for (const ModelVariable& variable : block.variables) {
      for (const ModelRow& row : variable.rows) {
        if (row.key == key) return &row;
      }
    }
  }
  return nullptr;
}

// With --digits d the value gets d fixed decimals; otherwise three significant digits, e.g.
// 0.08317 -> "0.0832".
std::string readable(double value, const SummaryTable& table) {
  return table.numbers.decimals ? fixed_decimals(value, *table.numbers.decimals, table.numbers.mark)
                                : significant_digits(value, kSignificantDigits, table.numbers.mark);
}

// The notes come in this order: the statistic's note, the marks line, the fixed note, then --note.
// Star levels sorted as {0.10, 0.05, 0.01} read "* p < 0,10, ** p < 0,05, *** p < 0,01" with a
// comma mark, followed by the tail.
std::vector<std::string> notes_of(const SummaryTable& table, const std::string& user_note) {
  const NoteTexts& texts = note_texts(table.language);
  std::vector<std::string> notes;
  switch (table.statistic) {
    case Statistic::t:
      notes.emplace_back(texts.t);
      break;
    case Statistic::se:
      notes.emplace_back(texts.se);
      break;
    case Statistic::p:
      notes.emplace_back(texts.p);
      break;
    case Statistic::ci:
      notes.emplace_back(texts.ci);
      break;
    case Statistic::none:
      break;
  }
  if (!table.star_levels.empty()) {
    std::string marks;
    for (std::size_t k = 0; k < table.star_levels.size(); ++k) {
      if (k > 0) marks += ", ";
      marks +=
          std::string(k + 1, '*') + " p < " + level_text(table.star_levels[k], table.numbers.mark);
    }
    notes.push_back(marks + std::string(texts.marks_tail));
  }
  if (table.has_fixed) notes.emplace_back(texts.fixed_note);
  if (!user_note.empty()) notes.push_back(user_note);
  return notes;
}

}  // namespace

// Callers check `t` first. Without it, value_or(0.0) makes this a division by zero.
double SummaryEstimate::standard_error() const {
  return std::fabs(value / t.value_or(0.0));
}

double SummaryEstimate::p_value() const {
  // erfc(|t| / sqrt 2) is the two-sided normal tail 2(1 - Phi(|t|)); t = 1.96 gives about 0.05.
  return std::erfc(std::fabs(t.value_or(0.0)) / std::sqrt(2.0));
}

double SummaryEstimate::interval_low() const {
  return value - kNormalQuantile975 * standard_error();
}

double SummaryEstimate::interval_high() const {
  return value + kNormalQuantile975 * standard_error();
}

DecimalMark decimal_mark(const TableOptions& options, Language language) {
  // An explicit --decimal-mark overrides the language's default.
  if (options.decimal_mark) return *options.decimal_mark;
  return language == Language::french ? DecimalMark::comma : DecimalMark::point;
}

void check_columns(const TableOptions& options, int variants) {
  const auto count = static_cast<int>(options.model_names.size());
  // --model-names must give either no names or exactly one per variant.
  if (count > 0 && count != variants) {
    throw TableOptionError("--model-names gives " + std::to_string(count) +
                           (count == 1 ? " name" : " names") + " for " + std::to_string(variants) +
                           (variants == 1 ? " variant" : " variants"));
  }
  int previous_last = 0;
  for (const ColumnGroup& group : options.groups) {
    if (group.last > variants) {
      throw TableOptionError("--group \"" + group.title + "\" ends at column " +
                             std::to_string(group.last) + " but there are " +
                             std::to_string(variants) + " variants");
    }
    // Groups must come in column order without sharing columns: 1-2 followed by 2-3 throws, while
    // 1-2 followed by 3-4 passes. The first group passes against previous_last 0.
    if (group.first <= previous_last) {
      throw TableOptionError("--group \"" + group.title +
                             "\" overlaps or precedes the group before it");
    }
    previous_last = group.last;
  }
}

SummaryTable build_summary_table(const ReportModel& model, const TableOptions& options) {
  // Runs before anything is built, so options that do not fit the model throw before any output.
  check_columns(options, model.variant_count());
  SummaryTable table;
  table.language = model.language;
  table.title = options.title;
  for (std::size_t j = 0; j < model.variants.size(); ++j) {
    // A --model-names entry wins over the variant's trimmed name; an empty title becomes the
    // column number, e.g. "(2)".
    std::string title =
        j < options.model_names.size() ? options.model_names[j] : bare(model.variants[j].name);
    if (title.empty()) title = "(" + std::to_string(j + 1) + ")";
    table.column_titles.push_back(std::move(title));
  }
  table.groups = options.groups;
  table.statistic = options.statistic;
  table.star_levels = options.star_levels;
  // Sorted in decreasing order so that the k-th level of the note gets k stars.
  std::sort(table.star_levels.begin(), table.star_levels.end(), std::greater<>());
  table.numbers = {options.digits, decimal_mark(options, model.language)};

  // Only PART I (p == 0) and PART II give sections; within PART I, the "heteroskedasticity" block
  // yields DELTA rows.
  for (int p = 0; p < 2; ++p) {
    for (const ModelBlock& block : model.parts[p].blocks) {
      SummarySection section{block.key, section_title(block), {}};
      if (p == 0) {
        add_coefficient_rows(section, block, block.key == "heteroskedasticity");
      } else {
        add_parameter_rows(section, block, options);
      }
      // Rules see the section key, the row's name and the row's key; a section left with no rows
      // is dropped, heading included.
      std::erase_if(section.rows, [&](const SummaryRow& row) {
        return !kept_by_rules(options.content, {section.key, row.name, row.key});
      });
      if (section.rows.empty()) continue;
      for (SummaryRow& row : section.rows) {
        // A parameter's row took its variable's --label above; its key's
        // --label renames the whole row.
        const std::string_view name = p == 0 ? std::string_view(row.name) : std::string_view();
        if (const std::string* text = relabel(options, row.key, name)) row.label = *text;
        for (SummaryEstimate& estimate : row.estimates) {
          estimate.marks = marks_of(estimate, table.star_levels);
          // Set here, before notes_of runs, because notes_of adds the fixed note only when some
          // estimate is fixed.
          table.has_fixed = table.has_fixed || estimate.kind == SummaryEstimate::Kind::fixed;
        }
      }
      if (const std::string* text = relabel(options, section.key, {})) section.title = *text;
      table.sections.push_back(std::move(section));
    }
  }
  // The footer keeps the --gof order; a key with no PART III row is skipped without an error.
  for (const std::string& key : options.gof) {
    const ModelRow* row = general_row(model, key);
    if (row == nullptr) continue;
    const std::string* text = relabel(options, key, {});
    table.footer.push_back({key, text ? *text : footer_label(*row, model.language), row->cells});
  }
  table.notes = notes_of(table, options.note);
  return table;
}

EstimateTexts estimate_texts(const SummaryEstimate& estimate, const SummaryTable& table) {
  EstimateTexts texts;
  // An absent estimate gives three empty texts. A fixed one has zero marks, since marks_of gives
  // fixed estimates none.
  if (estimate.kind == SummaryEstimate::Kind::absent) return texts;
  texts.value = readable(estimate.value, table);
  texts.marks.assign(static_cast<std::size_t>(estimate.marks), '*');
  if (table.statistic == Statistic::none) return texts;
  if (estimate.kind == SummaryEstimate::Kind::fixed) {
    texts.statistic = "(" + std::string(note_texts(table.language).fixed_word) + ")";
    return texts;
  }
  // An estimated value without a t-statistic shows only its value and marks.
  if (!estimate.t) return texts;
  const DecimalMark mark = table.numbers.mark;
  switch (table.statistic) {
    case Statistic::t:
      texts.statistic = "(" + fixed_decimals(*estimate.t, kStatisticDecimals, mark) + ")";
      break;
    case Statistic::se:
      texts.statistic = "(" + readable(estimate.standard_error(), table) + ")";
      break;
    case Statistic::p:
      texts.statistic = "(" + fixed_decimals(estimate.p_value(), kProbabilityDecimals, mark) + ")";
      break;
    case Statistic::ci:
      texts.statistic = "[" + readable(estimate.interval_low(), table) +
                        (mark == DecimalMark::comma ? "; " : ", ") +
                        readable(estimate.interval_high(), table) + "]";
      break;
    case Statistic::none:
      break;
  }
  return texts;
}

std::optional<double> statistic_value(const SummaryEstimate& estimate, Statistic statistic) {
  // Only an estimated value with a t-statistic has a statistic; ci is two numbers and so yields
  // none.
  if (estimate.kind != SummaryEstimate::Kind::estimated || !estimate.t) return std::nullopt;
  switch (statistic) {
    case Statistic::t:
      return *estimate.t;
    case Statistic::se:
      return estimate.standard_error();
    case Statistic::p:
      return estimate.p_value();
    case Statistic::ci:
    case Statistic::none:
      return std::nullopt;
  }
  // Reached only by a value outside the enum, since the switch covers every enumerator.
  return std::nullopt;
}

std::string footer_text(const ModelCell& cell, const SummaryTable& table) {
  switch (cell.kind) {
    case ModelCell::Kind::count:
      // A count is written as a plain integer, untouched by --digits and the decimal mark.
      return std::to_string(cell.count);
    case ModelCell::Kind::number:
      return readable(cell.number, table);
    case ModelCell::Kind::absent:
    case ModelCell::Kind::fixed:
      return {};
  }
  return {};
}

std::string_view estimate_state_name(SummaryEstimate::Kind kind) {
  switch (kind) {
    case SummaryEstimate::Kind::absent:
      return "absent";
    case SummaryEstimate::Kind::estimated:
      return "estimated";
    case SummaryEstimate::Kind::fixed:
      return "fixed";
  }
  return "absent";
}

std::string_view statistic_name(Statistic statistic) {
  switch (statistic) {
    case Statistic::t:
      return "t";
    case Statistic::se:
      return "se";
    case Statistic::p:
      return "p";
    case Statistic::ci:
      return "ci";
    case Statistic::none:
      return "none";
  }
  return "t";
}

}  // namespace tabvar
