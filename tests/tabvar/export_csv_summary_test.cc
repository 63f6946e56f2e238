// The summary table as CSV and SCSV, from summary_model() through the
// summary table's builder: one record per row and variant with the value,
// t-statistic, statistic and marks in fields of their own; footer and
// note records; decimal commas in SCSV numbers only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tabvar/export/export.h"
#include "tabvar/model/summary_table.h"
#include "tests/tabvar/export_test_models.h"

namespace tabvar {
namespace {

using tabvar_export_test::summary_model;

// A title with a point, a group over the second column with a comma and
// quotes, short footer labels.
TableOptions summary_options() {
  TableOptions options;
  options.kind = TableKind::summary;
  options.title = "Prices 2.5";
  options.groups = {{"Spatial, \"W\"", 2, 2}};
  options.labels = {{"observations", "N"}, {"log_likelihood", "LL"}, {"pseudo_r2", "R2"}};
  return options;
}

// The notes are the builder's; the writers' part is one record each.
SummaryTable summary(const TableOptions& options = summary_options()) {
  SummaryTable table = build_summary_table(summary_model(), options);
  table.notes = {"first, note", "second"};
  return table;
}

TEST(ExportCsvSummary, OneRecordPerRowAndVariant) {
  // Marks: |t| 1.96 p 0.04996 two; 1.95 p 0.0512 one; 2.58 p 0.00988
  // three; 1.64 p 0.101 none; 2 p 0.0455 two; NaN none. The fixed
  // LAMBDA(Y) has its value alone, the absent AGE its state alone.
  const std::string group = "\"Spatial, \"\"W\"\"\"";
  const std::string age = "estimate,INCOME,Household income,AGE,AGE,\"Age, \"\"years\"\"\",";
  const std::string expected =
      "record,section,section_title,key,name,label,column,variant,group,value,t,statistic,"
      "ci_low,ci_high,marks,state\r\n"
      "title,,,,,Prices 2.5,,,,,,,,,,\r\n"
      "estimate,INCOME,Household income,LINC,LINC,Log of income,1,BASE,,0.5,1.96,1.96,,,2,"
      "estimated\r\n"
      "estimate,INCOME,Household income,LINC,LINC,Log of income,2,SPATIAL," +
      group + ",0.25,1.95,1.95,,,1,estimated\r\n" + age +
      "1,BASE,,-1.5,-2.58,-2.58,,,3,estimated\r\n" + age + "2,SPATIAL," + group +
      ",,,,,,,absent\r\n"
      "estimate,INCOME,Household income,ROOMS,ROOMS,Rooms,1,BASE,,3,NaN,NaN,,,0,estimated\r\n"
      "estimate,INCOME,Household income,ROOMS,ROOMS,Rooms,2,SPATIAL," +
      group +
      ",1e-07,1.64,1.64,,,0,estimated\r\n"
      "estimate,box_cox,Box-Cox Transformations,lambda_y,,LAMBDA(Y),1,BASE,,0.25,2,2,,,2,"
      "estimated\r\n"
      "estimate,box_cox,Box-Cox Transformations,lambda_y,,LAMBDA(Y),2,SPATIAL," +
      group +
      ",1,,,,,,fixed\r\n"
      "footer,,,observations,,N,1,BASE,,100,,,,,,\r\n"
      "footer,,,observations,,N,2,SPATIAL," +
      group +
      ",120,,,,,,\r\n"
      "footer,,,log_likelihood,,LL,1,BASE,,-1893.452,,,,,,\r\n"
      "footer,,,log_likelihood,,LL,2,SPATIAL," +
      group +
      ",NaN,,,,,,\r\n"
      "footer,,,pseudo_r2,,R2,1,BASE,,0.803,,,,,,\r\n"
      "footer,,,pseudo_r2,,R2,2,SPATIAL," +
      group +
      ",,,,,,,\r\n"
      "note,,,,,\"first, note\",,,,,,,,,,\r\n"
      "note,,,,,second,,,,,,,,,,\r\n";
  EXPECT_EQ(expected, render_csv_summary(summary(), ','));
}

TEST(ExportCsvSummary, ScsvHasDecimalCommasInNumbersOnly) {
  // The title keeps its point; the note's comma needs no quotes here,
  // the group's quotes still do.
  const std::string group = "\"Spatial, \"\"W\"\"\"";
  const std::string expected_start =
      "record;section;section_title;key;name;label;column;variant;group;value;t;statistic;"
      "ci_low;ci_high;marks;state\r\n"
      "title;;;;;Prices 2.5;;;;;;;;;;\r\n"
      "estimate;INCOME;Household income;LINC;LINC;Log of income;1;BASE;;0,5;1,96;1,96;;;2;"
      "estimated\r\n"
      "estimate;INCOME;Household income;LINC;LINC;Log of income;2;SPATIAL;" +
      group + ";0,25;1,95;1,95;;;1;estimated\r\n";
  const std::string scsv = render_csv_summary(summary(), ';');
  EXPECT_EQ(expected_start, scsv.substr(0, expected_start.size()));
  for (const std::string& record :
       std::vector<std::string>{"estimate;INCOME;Household income;AGE;AGE;\"Age, "
                                "\"\"years\"\"\";1;BASE;;-1,5;-2,58;-2,58;;;"
                                "3;estimated\r\n",
                                "footer;;;log_likelihood;;LL;1;BASE;;-1893,452;;;;;;\r\n",
                                "estimate;INCOME;Household income;ROOMS;ROOMS;Rooms;2;SPATIAL;" +
                                    group + ";1e-07;1,64;1,64;;;0;estimated\r\n",
                                "note;;;;;first, note;;;;;;;;;;\r\n"}) {
    EXPECT_NE(std::string::npos, scsv.find(record)) << record;
  }
}

// The fields after `prefix` in the record that starts with it, split at
// the separator (the fields after a row's label hold none).
std::vector<std::string> fields_after(const std::string& csv, const std::string& prefix) {
  const std::size_t start = csv.find("\r\n" + prefix);
  if (start == std::string::npos) return {};
  const std::size_t from = start + 2 + prefix.size();
  const std::string record = csv.substr(from, csv.find("\r\n", from) - from);
  std::vector<std::string> fields(1);
  for (const char c : record) {
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::optional<double> number(const std::string& field) {
  if (field.empty()) return std::nullopt;
  return std::strtod(field.c_str(), nullptr);
}

struct StatisticCase {
  Statistic statistic;
  std::optional<double> value;  // LINC in BASE: 0.5, t 1.96
  std::optional<double> low, high;
};

TEST(ExportCsvSummary, ChosenStatisticAndInterval) {
  // SE 0.5 / 1.96 = 25/98; p two-sided for 1.96, 0.0499958; the
  // interval 0.5 -+ 1.96 SE, that is [0, 1].
  const std::vector<StatisticCase> cases = {
      {Statistic::t, 1.96, {}, {}},
      {Statistic::se, 25.0 / 98.0, {}, {}},
      {Statistic::p, 0.04999579029644087, {}, {}},
      {Statistic::ci, {}, 0.0, 1.0},
      {Statistic::none, {}, {}, {}},
  };
  for (const StatisticCase& c : cases) {
    SCOPED_TRACE(statistic_name(c.statistic));
    TableOptions options = summary_options();
    options.groups = {{"G", 2, 2}};
    options.statistic = c.statistic;
    const std::string csv = render_csv_summary(summary(options), ',');
    // variant, group, value, t, statistic, ci_low, ci_high, marks, state
    const std::vector<std::string> linc =
        fields_after(csv, "estimate,INCOME,Household income,LINC,LINC,Log of income,1,");
    ASSERT_EQ(9u, linc.size());
    EXPECT_EQ("0.5", linc[2]);
    EXPECT_EQ("1.96", linc[3]);
    const auto expect_number = [](const std::optional<double>& expected, const std::string& field) {
      ASSERT_EQ(expected.has_value(), !field.empty()) << field;
      if (expected) {
        EXPECT_NEAR(*expected, *number(field), 1e-12) << field;
      }
    };
    expect_number(c.value, linc[4]);
    expect_number(c.low, linc[5]);
    expect_number(c.high, linc[6]);
    EXPECT_EQ("2", linc[7]);
    // A fixed parameter has no statistic nor interval, whatever the choice.
    EXPECT_EQ(std::vector<std::string>({"SPATIAL", "G", "1", "", "", "", "", "", "fixed"}),
              fields_after(csv, "estimate,box_cox,Box-Cox Transformations,lambda_y,,LAMBDA(Y),2,"));
  }
}

TEST(ExportCsvSummary, NoMarksWithoutStarLevels) {
  TableOptions options = summary_options();
  options.star_levels.clear();
  const std::string csv = render_csv_summary(summary(options), ',');
  EXPECT_EQ(std::vector<std::string>({"BASE", "", "0.5", "1.96", "1.96", "", "", "", "estimated"}),
            fields_after(csv, "estimate,INCOME,Household income,LINC,LINC,Log of income,1,"));
}

TEST(ExportCsvSummary, WithoutTitleOrNotesOnlyHeaderEstimatesAndFooter) {
  TableOptions options = summary_options();
  options.title.clear();
  SummaryTable table = summary(options);
  table.notes.clear();
  const std::string csv = render_csv_summary(table, ',');
  EXPECT_EQ(std::string::npos, csv.find("\r\ntitle,"));
  EXPECT_EQ(std::string::npos, csv.find("\r\nnote,"));
  // header, 4 rows x 2 variants, 3 footer rows x 2 variants
  std::size_t records = 0;
  for (std::size_t at = 0; (at = csv.find("\r\n", at)) != std::string::npos; at += 2) ++records;
  EXPECT_EQ(1u + 8u + 6u, records);
}

}  // namespace
}  // namespace tabvar
