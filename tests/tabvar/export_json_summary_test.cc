// The summary table as JSON, from summary_model() through the summary
// table's builder: the document written out by hand from the model's
// description, estimates of every state, the chosen statistic and the
// interval, non-finite numbers as strings.
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tabvar/export/export.h"
#include "tabvar/model/summary_table.h"
#include "tests/tabvar/export_test_models.h"

namespace tabvar {
namespace {

using Json = nlohmann::ordered_json;
using tabvar_export_test::summary_model;

TableOptions summary_options() {
  TableOptions options;
  options.kind = TableKind::summary;
  options.model_names = {"Base", "W \xE9t\xE9"};  // ISO 8859-1: e acute
  options.groups = {{"Spatial", 2, 2}};
  options.labels = {{"observations", "N"}, {"log_likelihood", "LL"}, {"pseudo_r2", "R2"}};
  return options;
}

// The notes are the builder's; the writer's part is to list them.
SummaryTable summary(const TableOptions& options = summary_options()) {
  SummaryTable table = build_summary_table(summary_model(), options);
  table.notes = {"first", "second"};
  return table;
}

Json estimated(double value, Json t, int marks) {
  Json statistic = t;
  return {{"state", "estimated"}, {"value", value},
          {"t", std::move(t)},    {"statistic", std::move(statistic)},
          {"ci", nullptr},        {"marks", marks}};
}

Json without_number(const char* state, Json value) {
  return {{"state", state}, {"value", std::move(value)},
          {"t", nullptr},   {"statistic", nullptr},
          {"ci", nullptr},  {"marks", 0}};
}

Json row(const char* key, const char* name, const char* label, Json estimates) {
  return {{"key", key}, {"name", name}, {"label", label}, {"estimates", std::move(estimates)}};
}

TEST(ExportJsonSummary, SmallTableDocument) {
  // Marks as in the CSV test: 1.96 two, 1.95 one, -2.58 three, NaN and
  // 1.64 none, 2 two.
  const Json income = {
      {"key", "INCOME"},
      {"title", "Household income"},
      {"rows", Json::array({row("LINC", "LINC", "Log of income",
                                {estimated(0.5, 1.96, 2), estimated(0.25, 1.95, 1)}),
                            row("AGE", "AGE", "Age, \"years\"",
                                {estimated(-1.5, -2.58, 3), without_number("absent", nullptr)}),
                            row("ROOMS", "ROOMS", "Rooms",
                                {estimated(3.0, "NaN", 0), estimated(1e-7, 1.64, 0)})})}};
  const Json box_cox = {
      {"key", "box_cox"},
      {"title", "Box-Cox Transformations"},
      {"rows", Json::array({row("lambda_y", "", "LAMBDA(Y)",
                                {estimated(0.25, 2.0, 2), without_number("fixed", 1.0)})})}};
  const auto footer = [](const char* key, const char* label, Json values) {
    return Json{{"key", key}, {"label", label}, {"values", std::move(values)}};
  };
  const Json expected = {
      {"format", "tabvar-comparison"},
      {"format_version", 1},
      {"table", "summary"},
      {"language", "en"},
      {"title", nullptr},
      {"columns", {"Base", "W \xC3\xA9t\xC3\xA9"}},
      {"groups", Json::array({{{"title", "Spatial"}, {"first", 2}, {"last", 2}}})},
      {"statistic", "t"},
      {"star_levels", {0.1, 0.05, 0.01}},
      {"sections", {income, box_cox}},
      {"footer", Json::array({footer("observations", "N", {100, 120}),
                              footer("log_likelihood", "LL", {-1893.452, "NaN"}),
                              footer("pseudo_r2", "R2", {0.803, nullptr})})},
      {"notes", {"first", "second"}},
  };
  const std::string json = render_json_summary(summary());
  // The same document, keys in the same order, on one line.
  EXPECT_EQ(expected, Json::parse(json));
  EXPECT_EQ(json.size() - 1, json.find('\n'));
  // Counts stay integers, values keep a fraction or exponent.
  EXPECT_NE(std::string::npos, json.find("\"values\":[100,120]"));
  EXPECT_NE(std::string::npos, json.find("\"value\":1e-7,"));
  EXPECT_NE(std::string::npos, json.find("\"value\":3.0,"));
}

TEST(ExportJsonSummary, TitleAndEmptyStarLevels) {
  TableOptions options = summary_options();
  options.title = "Prices \xB1 2";  // plus-minus sign
  options.star_levels.clear();
  const Json document = Json::parse(render_json_summary(summary(options)));
  EXPECT_EQ("Prices \xC2\xB1 2", document["title"]);
  EXPECT_EQ(Json::array(), document["star_levels"]);
  EXPECT_EQ(0, document["sections"][0]["rows"][1]["estimates"][0]["marks"]);
}

struct StatisticCase {
  Statistic statistic;
  Json statistic_value;  // LINC in BASE: 0.5, t 1.96
  Json interval;
};

TEST(ExportJsonSummary, ChosenStatisticAndInterval) {
  // SE 0.5 / 1.96 = 25/98; p two-sided for 1.96, 0.0499958; the
  // interval 0.5 -+ 1.96 SE, that is [0, 1].
  const std::vector<StatisticCase> cases = {
      {Statistic::t, 1.96, nullptr},
      {Statistic::se, 25.0 / 98.0, nullptr},
      {Statistic::p, 0.04999579029644087, nullptr},
      {Statistic::ci, nullptr, {0.0, 1.0}},
      {Statistic::none, nullptr, nullptr},
  };
  const auto near = [](const Json& expected, const Json& read) {
    if (!expected.is_number()) {
      EXPECT_EQ(expected, read);
      return;
    }
    ASSERT_TRUE(read.is_number()) << read;
    EXPECT_NEAR(expected.get<double>(), read.get<double>(), 1e-12);
  };
  for (const StatisticCase& c : cases) {
    SCOPED_TRACE(statistic_name(c.statistic));
    TableOptions options = summary_options();
    options.statistic = c.statistic;
    const Json document = Json::parse(render_json_summary(summary(options)));
    EXPECT_EQ(statistic_name(c.statistic), document["statistic"].get<std::string>());
    const Json& linc = document["sections"][0]["rows"][0]["estimates"][0];
    EXPECT_EQ(1.96, linc["t"]);
    near(c.statistic_value, linc["statistic"]);
    ASSERT_EQ(c.interval.is_array(), linc["ci"].is_array());
    if (c.interval.is_array()) {
      ASSERT_EQ(2u, linc["ci"].size());
      near(c.interval[0], linc["ci"][0]);
      near(c.interval[1], linc["ci"][1]);
    }
    // No statistic nor interval for a fixed or an absent estimate.
    const Json& fixed = document["sections"][1]["rows"][0]["estimates"][1];
    EXPECT_EQ(without_number("fixed", 1.0), fixed);
    const Json& absent = document["sections"][0]["rows"][1]["estimates"][1];
    EXPECT_EQ(without_number("absent", nullptr), absent);
  }
}

TEST(ExportJsonSummary, NonFiniteNumbersAsStrings) {
  const double infinity = std::numeric_limits<double>::infinity();
  ReportModel model = summary_model();
  ModelVariable& rooms = model.parts[0].blocks[0].variables[2];
  rooms.coefficients[0] = ModelCell::of_number(-infinity);
  rooms.t_statistics[1] = ModelCell::of_number(infinity);
  TableOptions options = summary_options();
  options.statistic = Statistic::ci;
  const Json document = Json::parse(render_json_summary(build_summary_table(model, options)));
  const Json& estimates = document["sections"][0]["rows"][2]["estimates"];
  // -Infinity with a NaN t: its interval is NaN wide.
  EXPECT_EQ("-Infinity", estimates[0]["value"]);
  EXPECT_EQ("NaN", estimates[0]["t"]);
  EXPECT_EQ(Json::array({"NaN", "NaN"}), estimates[0]["ci"]);
  // 1e-07 with an infinite t: SE 0, the interval the value itself.
  EXPECT_EQ("Infinity", estimates[1]["t"]);
  EXPECT_EQ(Json::array({1e-7, 1e-7}), estimates[1]["ci"]);
  EXPECT_EQ(3, estimates[1]["marks"]);
}

}  // namespace
}  // namespace tabvar
