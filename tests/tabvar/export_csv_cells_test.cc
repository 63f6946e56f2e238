// Every value of the CSV and SCSV outputs of a real run, read back with
// Python's csv module and written with its row's layout (from the JSON
// output of the same run), is exactly the cell of the text report of the
// same run: the exports carry the values the report rounds, nothing else.
// A cell the CSV leaves empty with its column in the record's `fixed`
// field is the report's Fixed.
//
// A CSV record of PART p is matched with the next value line of PART p's
// body in the report: the body lies between the rule lines that close the
// part's title block and the part; its value lines are the records longer
// than the 48-column label area (headings, underlines and the label lines
// of multi-line labels end within it). The label text on the value line
// must end the record's label, so a mismatch shows at once.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tabvar/export/export_text.h"
#include "tabvar/model/cell_text.h"

namespace tabvar {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kLabelArea = 48;
constexpr std::size_t kCellWidth = 10;
constexpr std::size_t kFirstValueField = 5;  // part, block, variable, key, label
constexpr std::size_t kHeaderRecords = 5;    // column names, the variants' four header rows

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string scratch_path(const std::string& name) {
  return testing::TempDir() + "export_csv_cells_" +
         testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

// Runs `command` through the shell; its standard output, or nothing when
// it failed (reported as a test failure).
std::optional<std::string> shell_output(const std::string& command, const std::string& name) {
  const std::string out = scratch_path(name + ".out");
  const std::string err = scratch_path(name + ".err");
  const int raw = std::system((command + " > '" + out + "' 2> '" + err + "'").c_str());
  if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) {
    ADD_FAILURE() << command << " failed: " << slurp(err);
    return std::nullopt;
  }
  return slurp(out);
}

struct ProgramRun {
  std::string name;
  std::string directory;      // where the run's files are
  std::string control_input;  // standard input
};

std::optional<std::string> tabvar_output(const ProgramRun& run, const std::string& format) {
  const std::string input = scratch_path(run.name + ".in");
  std::ofstream(input, std::ios::binary) << run.control_input;
  return shell_output("cd '" + run.directory + "' && '" + TABVAR_BIN + "' --format " + format +
                          " < '" + input + "'",
                      run.name + "." + format);
}

// The records of a CSV text as Python's csv module reads them.
std::optional<Json> python_csv_records(const std::string& csv, char separator,
                                       const std::string& name) {
  const std::string path = scratch_path(name + ".csv");
  std::ofstream(path, std::ios::binary) << csv;
  const std::string script =
      "import csv, json, sys; "
      "table = open(sys.argv[1], newline='', encoding='utf-8'); "
      "json.dump(list(csv.reader(table, delimiter=sys.argv[2], strict=True)), sys.stdout)";
  const auto out = shell_output(std::string("'") + CHECKS_PYTHON3 + "' -c \"" + script + "\" '" +
                                    path + "' '" + separator + "'",
                                name + ".python");
  if (!out) return std::nullopt;
  return Json::parse(*out);
}

std::vector<std::string> report_records(const std::string& report) {
  std::vector<std::string> records;
  std::size_t start = 0;
  for (std::size_t end; (end = report.find("\r\n", start)) != std::string::npos; start = end + 2) {
    records.push_back(report.substr(start, end - start));
  }
  return records;
}

bool is_rule_line(const std::string& record) {
  return record.size() > 10 && record[0] == ' ' &&
         record.find_first_not_of('=', 1) == std::string::npos;
}

// The value lines of PART I, II and III.
std::array<std::vector<std::string>, 3> value_lines(const std::string& report) {
  const std::vector<std::string> records = report_records(report);
  std::vector<std::size_t> rules;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (is_rule_line(records[i])) rules.push_back(i);
  }
  std::array<std::vector<std::string>, 3> lines;
  if (rules.size() != 7) {
    ADD_FAILURE() << "the report has " << rules.size() << " rule lines, not 7";
    return lines;
  }
  for (std::size_t part = 0; part < 3; ++part) {
    for (std::size_t i = rules[2 * part + 1] + 1; i < rules[2 * part + 2]; ++i) {
      if (records[i].size() > kLabelArea) lines[part].push_back(records[i]);
    }
  }
  return lines;
}

std::optional<CellLayout> layout_named(const std::string& name) {
  for (const CellLayout layout :
       {CellLayout::exponent, CellLayout::fixed, CellLayout::fixed_two, CellLayout::count,
        CellLayout::t_statistic, CellLayout::t_against_one, CellLayout::lam_group}) {
    if (cell_layout_name(layout) == name) return layout;
  }
  return std::nullopt;
}

// " 2 3 " holds column 2 (1-based).
bool column_listed(const std::string& fixed, std::size_t column) {
  const std::string padded = " " + fixed + " ";
  return padded.find(" " + std::to_string(column) + " ") != std::string::npos;
}

// A CSV value as a model cell; the decimal comma of SCSV read as a point.
std::optional<ModelCell> cell_of(std::string field, bool fixed, CellLayout layout,
                                 char decimal_point) {
  if (fixed) return field.empty() ? std::optional(ModelCell::held_fixed()) : std::nullopt;
  if (field.empty()) return ModelCell{};
  for (char& c : field) {
    if (c == decimal_point) c = '.';
  }
  char* end = nullptr;
  errno = 0;
  if (layout == CellLayout::count || layout == CellLayout::lam_group) {
    const long value = std::strtol(field.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return ModelCell::of_count(static_cast<std::int32_t>(value));
  }
  const double value = std::strtod(field.c_str(), &end);
  if (*end != '\0') return std::nullopt;
  return ModelCell::of_number(value);
}

// The layouts of the rows, in order, from the JSON output.
std::vector<CellLayout> row_layouts(const Json& document) {
  std::vector<CellLayout> layouts;
  for (const Json& part : document["parts"]) {
    for (const Json& block : part["blocks"]) {
      for (const Json& variable : block["variables"]) {
        for (const Json& row : variable["rows"]) {
          const auto layout = layout_named(row["layout"].get<std::string>());
          if (!layout) ADD_FAILURE() << "unknown layout " << row["layout"];
          layouts.push_back(layout.value_or(CellLayout::fixed));
        }
      }
    }
  }
  return layouts;
}

void expect_report_cells(const ProgramRun& run, const std::string& format, char separator,
                         char decimal_point) {
  SCOPED_TRACE(run.name + " --format " + format);
  const auto report = tabvar_output(run, "text");
  const auto json = tabvar_output(run, "json");
  const auto csv = tabvar_output(run, format);
  if (!report || !json || !csv) return;
  const auto records = python_csv_records(*csv, separator, run.name + "." + format);
  if (!records) return;
  const Json document = Json::parse(*json);
  const Language language = document["language"] == "fr" ? Language::french : Language::english;
  const std::vector<CellLayout> layouts = row_layouts(document);
  const std::array<std::vector<std::string>, 3> lines = value_lines(*report);

  ASSERT_EQ(layouts.size() + kHeaderRecords, records->size());
  const std::size_t variants = (*records)[0].size() - kFirstValueField - 1;
  std::array<std::size_t, 3> next_line{};
  std::size_t cells = 0;
  std::size_t fixed_cells = 0;
  for (std::size_t r = kHeaderRecords; r < records->size(); ++r) {
    const std::vector<std::string> record = (*records)[r].get<std::vector<std::string>>();
    SCOPED_TRACE("CSV record " + std::to_string(r + 1) + ": " + record[3]);
    const std::size_t part = std::stoul(record[0]) - 1;
    ASSERT_LT(part, 3u);
    ASSERT_LT(next_line[part], lines[part].size()) << "more records than value lines";
    const std::string& line = lines[part][next_line[part]++];
    ASSERT_EQ(kLabelArea + kCellWidth * variants, line.size()) << line;
    const std::string label = utf8_text(bare(line.substr(0, kLabelArea)));
    const std::string& record_label = record[4];
    ASSERT_TRUE(record_label.size() >= label.size() &&
                record_label.compare(record_label.size() - label.size(), label.size(), label) == 0)
        << "the value line " << line << " is not the row " << record_label;
    const std::string& fixed = record[kFirstValueField + variants];
    for (std::size_t j = 0; j < variants; ++j) {
      const std::string& field = record[kFirstValueField + j];
      const CellLayout layout = layouts[r - kHeaderRecords];
      const auto cell = cell_of(field, column_listed(fixed, j + 1), layout, decimal_point);
      ASSERT_TRUE(cell) << "not a value: " << field << " (fixed: " << fixed << ")";
      if (cell->kind == ModelCell::Kind::fixed) ++fixed_cells;
      const Cell text = text_cell(*cell, layout, language);
      EXPECT_EQ(line.substr(kLabelArea + kCellWidth * j, kCellWidth),
                std::string(text.data(), text.size()))
          << "variant " << j + 1 << ", value " << field;
      ++cells;
    }
  }
  for (std::size_t part = 0; part < 3; ++part) {
    EXPECT_EQ(lines[part].size(), next_line[part])
        << "value lines without a record, PART " << part + 1;
  }
  EXPECT_GT(cells, 0u);
  // The examples hold fixed parameters; the golden inputs need not.
  if (run.name.find("example") != std::string::npos) {
    EXPECT_GT(fixed_cells, 0u);
  }
}

std::string examples_dir() {
  return std::string(TESTS_DIR) + "/../examples/tabvar";
}

std::vector<ProgramRun> runs() {
  const std::string golden_input =
      ", NMATR=1, NEQ=2, NDT=1,\n  NSTAT=1,1,0,1,0,1,0,1,1 /\nLINC\nLINC\nAGE\n"
      "golden_definitions.txt\ngolden_results_base.txt\ngolden_results_spatial.txt\n";
  const std::string goldens = std::string(TESTS_DIR) + "/tabvar/fixtures/report";
  return {
      {"english_example", examples_dir(), slurp(examples_dir() + "/english.card")},
      {"french_example", examples_dir(), slurp(examples_dir() + "/french.card")},
      {"english_golden", goldens, " &CARD NBLOC=3, NVS=1" + golden_input},
      {"french_golden", goldens, " &CARD NBLOC=3, NVS=0" + golden_input},
  };
}

TEST(ExportCsvCells, CsvValuesGiveTheTextReportCells) {
  for (const ProgramRun& run : runs()) expect_report_cells(run, "csv", ',', '.');
}

TEST(ExportCsvCells, ScsvValuesGiveTheTextReportCells) {
  for (const ProgramRun& run : runs()) expect_report_cells(run, "scsv", ';', ',');
}

}  // namespace
}  // namespace tabvar
