// The summary table built from a small model filled by hand: what each
// row, mark, statistic, footer cell and note must say follows from the
// values below and the rules, worked out in the comments.
#include "tabvar/model/summary_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tabvar/export/export.h"

namespace tabvar {
namespace {

ModelCell number(double value) {
  return ModelCell::of_number(value);
}

// Builds a labelled row with one label line. The part III rows built this way become footer rows,
// and box_cox's lambda_y row becomes a section row under its key.
ModelRow value_row(std::string_view key, std::string_view label, std::vector<ModelCell> cells) {
  ModelRow row;
  row.key = key;
  row.label = label;
  row.label_lines = {{3, label, static_cast<int>(label.size())}};
  row.cells = std::move(cells);
  return row;
}

// Builds a row with no label that holds statistics under the labelled row before it. LAMBDA(Y)'s
// statistic comes from the row keyed lambda_y_t_against_zero; the t against one is never shown.
ModelRow continuation(std::string_view key, std::vector<ModelCell> cells) {
  ModelRow row;
  row.key = key;
  row.cells = std::move(cells);
  return row;
}

// The summary row of such a variable is keyed by its name and labelled by its description, or by
// its name when the description is empty. Its marks and statistic come from t_statistics.
ModelVariable category(std::string name, std::string description, std::vector<ModelCell> beta,
                       std::vector<ModelCell> t) {
  ModelVariable variable;
  variable.heading = ModelVariable::Heading::description_and_name;
  variable.name = std::move(name);
  variable.description = std::move(description);
  variable.coefficients = beta;
  variable.t_statistics = t;
  variable.rows = {value_row("beta", "BETA coefficient", beta)};  // the card's rows
  return variable;
}

// English, three variants A, B, C.
//   PART I   block INCOME "Household income":
//              LINC "Log of income"  BETA 0.0832 | -1.5 | absent,  t 2.58 | -1.64 | absent
//              AGE  (no description) BETA 12.0   | 0.5  | 2.0,      t 1.96 | 1.95  | NaN
//            block heteroskedasticity: EXPER  DELTA 0.3 estimated (t 1.65) | 0.1 fixed | absent
//   PART II  box_cox: LAMBDA(Y) 0.25 (t 3.0) | 1.0 fixed | absent
//   PART III observations 100 | 120 | 90; log_likelihood -1234.567 | ...; pseudo_r2 0.45678 | ...
ReportModel small_model() {
  // A default cell is absent, and that variant shows an empty value, no marks and no statistic.
  const ModelCell absent;
  ReportModel model;
  model.language = Language::english;
  // The third field is the variant name; the column titles drop its trailing spaces, which gives
  // A, B and C.
  model.variants = {{1, "   R-4.6", "A        ", 1, "       Y", "LINC    ", 100},
                    {2, "   R-4.6", "B        ", 1, "       Y", "LINC    ", 120},
                    {3, "   R-4.6", "C        ", 1, "       Y", "LINC    ", 90}};
  for (int p = 0; p < 3; ++p) model.parts[p].number = p + 1;
  // The block's description, not its key, becomes the section title.
  ModelBlock income{"INCOME", ModelBlock::Heading::variable, "INCOME", "Household income", {}};
  income.variables.push_back(category("LINC", "Log of income",
                                      {number(0.0832), number(-1.5), absent},
                                      {number(2.58), number(-1.64), absent}));
  // AGE in C has a value but a NaN t, so the statistic reads (NaN) and it gets no mark, unlike an
  // absent t, which leaves the statistic empty.
  income.variables.push_back(
      category("AGE", "", {number(12.0), number(0.5), number(2.0)},
               {number(1.96), number(1.95), number(std::numeric_limits<double>::quiet_NaN())}));
  model.parts[0].blocks.push_back(income);
  ModelBlock hetero{
      "heteroskedasticity", ModelBlock::Heading::underlined, "", "Heteroskedasticity", {}};
  // Rows of this block are keyed delta_ plus the variable name, so EXPER becomes delta_EXPER.
  // Variant B has a value but no t, which shows as fixed.
  hetero.variables.push_back(category("EXPER", "Experience", {number(0.3), number(0.1), absent},
                                      {number(1.65), absent, absent}));
  model.parts[0].blocks.push_back(hetero);

  ModelVariable lambda_y;
  // held_fixed in B prints "(fixed)" with no marks, sets has_fixed and adds the fixed note.
  lambda_y.rows = {
      value_row("lambda_y", "LAMBDA(Y)", {number(0.25), number(1.0), absent}),
      continuation("lambda_y_t_against_zero", {number(3.0), ModelCell::held_fixed(), absent}),
      continuation("lambda_y_t_against_one", {number(-1.0), absent, absent})};
  model.parts[1].blocks.push_back(
      {"box_cox", ModelBlock::Heading::underlined, "", "Box-Cox Transformations", {lambda_y}});

  ModelVariable general;
  // These rows feed only the footer. Observations are counts and print as whole numbers. With no
  // gof option the footer still has rows, with the log-likelihood second.
  general.rows = {
      value_row("log_likelihood", "Log-likelihood",
                {number(-1234.567), number(-1200.0), number(-1300.25)}),
      value_row("pseudo_r2", "Pseudo-(L)-R2", {number(0.45678), number(0.5), number(0.6)}),
      value_row("observations", "Sample     - Number of observations",
                {ModelCell::of_count(100), ModelCell::of_count(120), ModelCell::of_count(90)}),
      value_row("mean_y", "Mean of observed Y", {number(2.5e-7), number(1.0), number(2.0)})};
  // A part III block makes no section: the table has three sections, from income,
  // heteroskedasticity and box_cox.
  model.parts[2].blocks.push_back({"general", ModelBlock::Heading::none, "", "", {general}});
  return model;
}

// Throws instead of returning a dangling reference, so a missing key fails the test at once.
const SummaryRow& row_keyed(const SummaryTable& table, std::string_view key) {
  for (const SummarySection& section : table.sections) {
    for (const SummaryRow& row : section.rows) {
      if (row.key == key) return row;
    }
  }
  throw std::runtime_error("no row " + std::string(key));
}

// The value, marks and statistic texts of a row's variant j.
std::string texts(const SummaryTable& table, std::string_view key, int j) {
  // Joins value, marks and statistic with |, so an absent estimate gives "||".
  const EstimateTexts t = estimate_texts(row_keyed(table, key).estimates[j], table);
  return t.value + "|" + t.marks + "|" + t.statistic;
}

TEST(SummaryTable, SectionsRowsAndColumnsFollowTheModel) {
  const SummaryTable table = build_summary_table(small_model(), {});
  EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), table.column_titles);
  ASSERT_EQ(3u, table.sections.size());
  EXPECT_EQ("Household income", table.sections[0].title);
  ASSERT_EQ(2u, table.sections[0].rows.size());
  EXPECT_EQ("Log of income", table.sections[0].rows[0].label);
  // AGE has an empty description, so its label falls back to its name.
  EXPECT_EQ("AGE", table.sections[0].rows[1].label) << "no description: the name";
  EXPECT_EQ("delta_EXPER", table.sections[1].rows[0].key);
  EXPECT_EQ("lambda_y", table.sections[2].rows[0].key);
}

// Marks from the two-sided normal p-value of |t|: 0.10 at |t| = 1.645,
// 0.05 at 1.960, 0.01 at 2.576.
TEST(SummaryTable, MarksOnBothSidesOfEachThreshold) {
  // 2.58 is just above 2.576, so p < 0.01 and three marks; 1.64 is just below 1.645, so p = 0.101
  // and none. 1.96 and 1.95 straddle 0.05. Values keep three significant digits: -1.5 becomes
  // -1.50 and 12 becomes 12.0.
  const SummaryTable table = build_summary_table(small_model(), {});
  EXPECT_EQ("0.0832|***|(2.58)", texts(table, "LINC", 0));
  EXPECT_EQ("-1.50||(-1.64)", texts(table, "LINC", 1)) << "p = 0.101";
  EXPECT_EQ("||", texts(table, "LINC", 2)) << "absent";
  EXPECT_EQ("12.0|**|(1.96)", texts(table, "AGE", 0)) << "p = 0.04999";
  EXPECT_EQ("0.500|*|(1.95)", texts(table, "AGE", 1)) << "p = 0.0512";
  EXPECT_EQ("2.00||(NaN)", texts(table, "AGE", 2)) << "no p-value, no mark";
}

TEST(SummaryTable, FixedParametersShowTheirValueWithoutStatisticOrMarks) {
  const SummaryTable table = build_summary_table(small_model(), {});
  // 1.65 clears 1.645, so p falls just under 0.10 and the estimate gets one mark.
  EXPECT_EQ("0.300|*|(1.65)", texts(table, "delta_EXPER", 0));
  EXPECT_EQ("0.100||(fixed)", texts(table, "delta_EXPER", 1)) << "a DELTA without t";
  EXPECT_EQ("0.250|***|(3.00)", texts(table, "lambda_y", 0)) << "t against 0";
  EXPECT_EQ("1.00||(fixed)", texts(table, "lambda_y", 1));
  EXPECT_EQ("||", texts(table, "lambda_y", 2));
  EXPECT_TRUE(table.has_fixed);
}

// LINC in A: 0.0832 with t 2.58. SE = 0.0832 / 2.58 = 0.0322481;
// p = erfc(2.58 / sqrt 2) = 0.00988; the interval 0.0832 -+ 1.96 SE =
// 0.0832 -+ 0.0632062 = [0.0199938, 0.1464062].
TEST(SummaryTable, EachStatisticUnderTheCoefficient) {
  TableOptions options;
  // options is captured by reference, so each call rebuilds the whole table with only the
  // statistic changed.
  const auto under = [&](Statistic statistic) {
    options.statistic = statistic;
    return texts(build_summary_table(small_model(), options), "LINC", 0);
  };
  EXPECT_EQ("0.0832|***|(2.58)", under(Statistic::t));
  // SE is 0.0832 / 2.58 to three significant digits. p is shown with three decimals, so 0.00988
  // becomes 0.010. Each interval bound keeps three significant digits.
  EXPECT_EQ("0.0832|***|(0.0322)", under(Statistic::se));
  EXPECT_EQ("0.0832|***|(0.010)", under(Statistic::p));
  EXPECT_EQ("0.0832|***|[0.0200, 0.146]", under(Statistic::ci));
  EXPECT_EQ("0.0832|***|", under(Statistic::none));
  const SummaryTable table = build_summary_table(small_model(), options);
  const SummaryEstimate& estimate = row_keyed(table, "LINC").estimates[0];
  EXPECT_NEAR(0.0322481, *statistic_value(estimate, Statistic::se), 1e-7);
  EXPECT_NEAR(0.0098800, *statistic_value(estimate, Statistic::p), 1e-6);
  // An interval has two bounds, so statistic_value gives no single number for ci.
  EXPECT_FALSE(statistic_value(estimate, Statistic::ci).has_value());
}

TEST(SummaryTable, DigitsAndTheFrenchDecimalComma) {
  TableOptions options;
  // digits counts decimal places: 0.0832 becomes 0.08, the bounds 0.02 and 0.15, and the
  // log-likelihood -1234.57 where the default gives -1235.
  options.digits = 2;
  options.statistic = Statistic::ci;
  SummaryTable table = build_summary_table(small_model(), options);
  EXPECT_EQ("0.08|***|[0.02, 0.15]", texts(table, "LINC", 0));
  EXPECT_EQ("-1234.57", footer_text(table.footer[1].cells[0], table));
  ReportModel french = small_model();
  french.language = Language::french;
  options.digits.reset();
  // With the French comma as decimal mark, a semicolon separates the interval bounds.
  table = build_summary_table(french, options);
  EXPECT_EQ("0,0832|***|[0,0200; 0,146]", texts(table, "LINC", 0));
  EXPECT_EQ("(fix\xE9)",
            estimate_texts(row_keyed(table, "lambda_y").estimates[1], table).statistic);
  // decimal_mark overrides the language, so the French table then prints points and a comma
  // separator as in English.
  options.decimal_mark = DecimalMark::point;
  EXPECT_EQ("0.0832|***|[0.0200, 0.146]", texts(build_summary_table(french, options), "LINC", 0));
}

TEST(SummaryTable, OtherLevelsOrNoMarks) {
  TableOptions options;
  // The levels are sorted from widest to narrowest, so * goes with 0.05 and *** with 0.001.
  options.star_levels = {0.001, 0.05, 0.01};  // in any order
  SummaryTable table = build_summary_table(small_model(), options);
  EXPECT_EQ((std::vector<double>{0.05, 0.01, 0.001}), table.star_levels);
  EXPECT_EQ("0.0832|**|(2.58)", texts(table, "LINC", 0)) << "p = 0.00988: below 0.05 and 0.01";
  EXPECT_EQ(
      "* p < 0.05, ** p < 0.01, *** p < 0.001 (two-sided, from the t-statistic and the normal "
      "distribution).",
      table.notes[1]);
  // With no levels there are no marks and no marks note, which leaves the statistic note and the
  // fixed note.
  options.star_levels.clear();
  table = build_summary_table(small_model(), options);
  EXPECT_EQ("0.0832||(2.58)", texts(table, "LINC", 0));
  EXPECT_EQ(2u, table.notes.size()) << "the statistic and fixed, no marks";
}

TEST(SummaryTable, FooterRowsInTheOrderAskedWithShortLabels) {
  TableOptions options;
  // degrees_of_freedom is not a row of the model, so four rows remain, in the order asked.
  options.gof = {"pseudo_r2", "observations", "log_likelihood", "mean_y", "degrees_of_freedom"};
  const SummaryTable table = build_summary_table(small_model(), options);
  ASSERT_EQ(4u, table.footer.size()) << "a key the model lacks is left out";
  // Footer labels are short forms: observations shows as Observations, not as its long row label.
  EXPECT_EQ("Pseudo-(L)-R\xB2", table.footer[0].label);
  EXPECT_EQ("0.457", footer_text(table.footer[0].cells[0], table));
  EXPECT_EQ("Observations", table.footer[1].label);
  EXPECT_EQ("120", footer_text(table.footer[1].cells[1], table));
  // -1234.567 keeps its integer digits and rounds to -1235, and -1300.25 to -1300. 2.5e-7 is
  // written in scientific notation with three significant digits.
  EXPECT_EQ("-1235", footer_text(table.footer[2].cells[0], table));
  EXPECT_EQ("-1300", footer_text(table.footer[2].cells[2], table));
  EXPECT_EQ("2.50e-07", footer_text(table.footer[3].cells[0], table));
}

TEST(SummaryTable, NotesSayWhatTheParenthesesAndMarksMeanThenTheUsersNote) {
  TableOptions options;
  options.note = "Source: survey.";
  const SummaryTable table = build_summary_table(small_model(), options);
  // The notes come in order: what the parentheses hold, then the marks, then fixed (because
  // has_fixed is set), then the user's note.
  EXPECT_EQ((std::vector<std::string>{
                "Conditional t-statistics in parentheses; for the parameters, t-statistics "
                "against 0.",
                "* p < 0.10, ** p < 0.05, *** p < 0.01 (two-sided, from the t-statistic and the "
                "normal distribution).",
                "fixed: the parameter was held fixed, not estimated.", "Source: survey."}),
            table.notes);
  ReportModel french = small_model();
  french.language = Language::french;
  options.note.clear();
  options.statistic = Statistic::se;
  const SummaryTable table_fr = build_summary_table(french, options);
  // The literal is split so the escape does not take the hex letters c and a that follow.
  EXPECT_EQ(
      "\xC9"
      "carts-types entre parenth\xE8ses (|coefficient / t|).",
      table_fr.notes[0]);
  EXPECT_EQ(
      "* p < 0,10, ** p < 0,05, *** p < 0,01 (bilat\xE9ral, d'apr\xE8s la statistique t et la "
      "loi normale).",
      table_fr.notes[1]);
}

TEST(SummaryTable, KeepDropLabelsAndModelNames) {
  TableOptions options;
  // Each pair is a keep flag and a pattern. The hetero block is dropped by its key and AGE by its
  // name, which leaves two sections; the labels match a row key, a block key and a footer key.
  options.content = {{false, "heteroskedasticity"}, {false, "AGE"}};
  options.labels = {{"LINC", "Log income"}, {"box_cox", "Box-Cox"}, {"observations", "N"}};
  options.model_names = {"OLS", "Het", "Spatial"};
  options.gof = {"observations"};
  SummaryTable table = build_summary_table(small_model(), options);
  ASSERT_EQ(2u, table.sections.size());
  EXPECT_EQ(1u, table.sections[0].rows.size());
  EXPECT_EQ("Log income", table.sections[0].rows[0].label);
  EXPECT_EQ("Box-Cox", table.sections[1].title);
  EXPECT_EQ("N", table.footer[0].label);
  EXPECT_EQ((std::vector<std::string>{"OLS", "Het", "Spatial"}), table.column_titles);
  // Keeping only what starts with L: LINC and LAMBDA(Y) by its key
  // lambda_y? No: globs are case-sensitive, so "L*" keeps LINC alone.
  options.content = {{true, "L*"}};
  table = build_summary_table(small_model(), options);
  ASSERT_EQ(1u, table.sections.size());
  EXPECT_EQ("LINC", table.sections[0].rows[0].key);
  EXPECT_EQ(1u, table.footer.size()) << "the footer is chosen by --gof alone";
}

// A variable's --label renames it in its coefficient's row and after
// "LAMBDA(Z)" in its parameter's row; the parameter's key renames the row.
TEST(SummaryTable, LabelsOfAVariableAndOfAParameterRow) {
  ReportModel model = small_model();
  ModelVariable lambda_z;
  lambda_z.heading = ModelVariable::Heading::description_and_name;
  lambda_z.name = "EXPER";
  lambda_z.description = "Experience";
  lambda_z.rows = {
      value_row("lambda_z", "LAMBDA(Z)", {number(0.5), ModelCell{}, ModelCell{}}),
      continuation("lambda_z_t_against_zero", {number(2.0), ModelCell{}, ModelCell{}})};
  // A second heteroskedasticity block in part II puts LAMBDA(Z) of EXPER in a row keyed
  // lambda_z_EXPER. Its label is LAMBDA(Z) followed by the variable's label.
  model.parts[1].blocks.push_back({"heteroskedasticity",
                                   ModelBlock::Heading::underlined,
                                   "",
                                   "Heteroskedasticity",
                                   {lambda_z}});
  TableOptions options;
  options.labels = {{"EXPER", "Years"}};
  SummaryTable table = build_summary_table(model, options);
  EXPECT_EQ("Years", row_keyed(table, "delta_EXPER").label);
  EXPECT_EQ("LAMBDA(Z) Years", row_keyed(table, "lambda_z_EXPER").label);
  // A t of 2.00 gives p = 0.0455, under 0.05, so two marks.
  EXPECT_EQ("0.500|**|(2.00)", texts(table, "lambda_z_EXPER", 0));
  // A label on the row's own key wins over the variable's label for that row only; delta_EXPER
  // keeps Years.
  options.labels.push_back({"lambda_z_EXPER", "Box-Cox of the years"});
  table = build_summary_table(model, options);
  EXPECT_EQ("Box-Cox of the years", row_keyed(table, "lambda_z_EXPER").label);
  EXPECT_EQ("Years", row_keyed(table, "delta_EXPER").label);
}

TEST(SummaryTable, ColumnOptionsThatDoNotFitTheVariantsAreRefused) {
  TableOptions options;
  // Two names for three variants are refused.
  options.model_names = {"A", "B"};
  EXPECT_THROW(build_summary_table(small_model(), options), TableOptionError);
  options.model_names.clear();
  // Groups are inclusive 1-based column ranges. 3-4 runs past the third variant and 1-2 with 2-3
  // share column 2, while 1-2 with 3-3 fits and makes two groups.
  options.groups = {{"OLS", 1, 2}, {"Spatial", 3, 4}};
  EXPECT_THROW(build_summary_table(small_model(), options), TableOptionError);
  options.groups = {{"OLS", 1, 2}, {"Spatial", 2, 3}};
  EXPECT_THROW(build_summary_table(small_model(), options), TableOptionError);
  options.groups = {{"OLS", 1, 2}, {"Spatial", 3, 3}};
  EXPECT_EQ(2u, build_summary_table(small_model(), options).groups.size());
}

// The Markdown summary of the small model, worked out from the texts
// above: columns as wide as their widest cell (at least 3), the label
// column left-aligned, stars escaped, the notes as paragraphs.
TEST(SummaryTable, MarkdownPipeTable) {
  // A's widest cell, 0.0832 with three escaped stars, is 12 characters; B's widest cells, (-1.64)
  // and (fixed), are 7; C holds at most 2 and gets the minimum of 3. The label column fits the
  // bold Box-Cox title at 27 columns, and the group title sits in its first column only.
  TableOptions options;
  options.content = {{false, "AGE"}, {false, "heteroskedasticity"}};
  options.gof = {"observations"};
  options.groups = {{"Linear", 1, 2}};
  EXPECT_EQ(
      "|                             |            A |       B |   C |\n"
      "| :-------------------------- | -----------: | ------: | --: |\n"
      "|                             |   **Linear** |         |     |\n"
      "| **Household income**        |              |         |     |\n"
      "| Log of income               | 0.0832\\*\\*\\* |   -1.50 |     |\n"
      "|                             |       (2.58) | (-1.64) |     |\n"
      "| **Box-Cox Transformations** |              |         |     |\n"
      "| LAMBDA(Y)                   |  0.250\\*\\*\\* |    1.00 |     |\n"
      "|                             |       (3.00) | (fixed) |     |\n"
      "| Observations                |          100 |     120 |  90 |\n"
      "\n"
      "Conditional t-statistics in parentheses; for the parameters, t-statistics against 0.\n"
      "\n"
      "\\* p \\< 0.10, \\*\\* p \\< 0.05, \\*\\*\\* p \\< 0.01 (two-sided, from the t-statistic "
      "and "
      "the normal distribution).\n"
      "\n"
      "fixed: the parameter was held fixed, not estimated.\n",
      render_markdown_summary(build_summary_table(small_model(), options), {}));
}

}  // namespace
}  // namespace tabvar
