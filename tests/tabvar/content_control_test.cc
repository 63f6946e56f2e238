// --keep, --drop, --label and --parts on the full table, and the globs
// they match with.
#include "tabvar/model/content_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tabvar/export_test_models.h"

namespace tabvar {
namespace {

TEST(ContentControl, GlobPatterns) {
  const struct {
    const char* pattern;
    const char* text;
    bool matches;
  } cases[] = {
      {"LINC", "LINC", true},
      {"LINC", "LINCOME", false},
      {"L*", "LINC", true},
      {"L*", "L", true},
      {"*C", "LINC", true},
      {"*C", "LINCX", false},
      {"L?NC", "LINC", true},
      {"L?NC", "LNC", false},
      {"*_t_*", "lambda_y_t_a", true},
      {"[AL]*", "AGE1", true},
      {"[AL]*", "SURF", false},
      {"[!A]*", "AGE1", false},
      {"[a-z]*", "beta", true},
      {"[a-z]*", "BETA", false},
      {"AGE[0-9]", "AGE7", true},
      {"*", "", true},
      {"?", "", false},
      {"[AB", "[AB", true},
      {"a*b*c*d", "aXbXcXd", true},
      {"a*b*c*d", "aXbXcX", false},
      {"**x", "yyx", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.matches, glob_matches(c.pattern, c.text)) << c.pattern << " on " << c.text;
  }
}

TEST(ContentControl, RulesApplyInOrderFromTheFirstRulesDefault) {
  const std::vector<ContentRule> none;
  EXPECT_TRUE(kept_by_rules(none, {"AGE", "AGE1", "beta"}));
  // A first --keep starts every row left out; a first --drop starts it kept.
  const std::vector<ContentRule> keep_l_but_lsize = {{true, "L*"}, {false, "LSIZE"}};
  EXPECT_TRUE(kept_by_rules(keep_l_but_lsize, {"INCOME", "LINC", "beta"}));
  EXPECT_FALSE(kept_by_rules(keep_l_but_lsize, {"INCOME", "LSIZE", "beta"}));
  EXPECT_FALSE(kept_by_rules(keep_l_but_lsize, {"AGE", "AGE1", "beta"}));
  // The same rules the other way round: the later --keep wins again.
  const std::vector<ContentRule> drop_then_keep = {{false, "LSIZE"}, {true, "L*"}};
  EXPECT_TRUE(kept_by_rules(drop_then_keep, {"INCOME", "LSIZE", "beta"}));
  EXPECT_TRUE(kept_by_rules(drop_then_keep, {"AGE", "AGE1", "beta"}));
  // Any of a row's names matches; an empty name never does.
  const std::vector<ContentRule> drop_t = {{false, "t_statistic"}};
  EXPECT_FALSE(kept_by_rules(drop_t, {"AGE", "AGE1", "t_statistic"}));
  const std::vector<ContentRule> drop_all_names = {{false, "*"}};
  EXPECT_TRUE(kept_by_rules(drop_all_names, {"", ""}));
}

// tiny_model(): PART I block INCOME with LINC (beta, t_statistic,
// lambda_x_group); PART II box_cox with lambda_y's three rows; PART III
// general with observations.
TEST(ContentControl, DroppedRowsVariablesAndBlocksGo) {
  ReportModel model = tabvar_export_test::tiny_model();
  TableOptions options;
  options.content = {{false, "t_statistic"}, {false, "lambda_y*"}};
  apply_content_control(model, options);
  ASSERT_EQ(1u, model.parts[0].blocks.size());
  const std::vector<ModelRow>& rows = model.parts[0].blocks[0].variables[0].rows;
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ("beta", rows[0].key);
  EXPECT_EQ("lambda_x_group", rows[1].key);
  EXPECT_TRUE(model.parts[1].blocks.empty()) << "a block without rows goes";
  EXPECT_EQ(1u, model.parts[2].blocks.size());
}

TEST(ContentControl, PartsLabelsAndModelNames) {
  ReportModel model = tabvar_export_test::tiny_model();
  TableOptions options;
  options.parts = {true, false, true};
  options.labels = {{"LINC", "Log income"},
                    {"beta", "Coefficient"},
                    {"INCOME", "Income"},
                    {"beta", "BETA"}};  // the last label of a name wins
  options.model_names = {"OLS", "Spatial"};
  apply_content_control(model, options);
  EXPECT_FALSE(model.parts[1].included);
  EXPECT_TRUE(model.parts[1].blocks.empty());
  const ModelBlock& income = model.parts[0].blocks[0];
  EXPECT_EQ("Income", income.title);
  EXPECT_EQ("Log income", income.variables[0].description);
  const ModelRow& beta = income.variables[0].rows[0];
  EXPECT_EQ("BETA", beta.label);
  ASSERT_EQ(1u, beta.label_lines.size());
  EXPECT_EQ("BETA", beta.label_lines[0].text);
  EXPECT_EQ("OLS", model.variants[0].name);
  EXPECT_EQ("Spatial", model.variants[1].name);
}

TEST(ContentControl, KeepOneVariableLeavesOnlyItsRows) {
  ReportModel model = tabvar_export_test::tiny_model();
  TableOptions options;
  options.content = {{true, "LINC"}};
  apply_content_control(model, options);
  EXPECT_EQ(1u, model.parts[0].blocks.size());
  EXPECT_EQ(3u, model.parts[0].blocks[0].variables[0].rows.size());
  EXPECT_TRUE(model.parts[1].blocks.empty());
  EXPECT_TRUE(model.parts[2].blocks.empty());
}

}  // namespace
}  // namespace tabvar
