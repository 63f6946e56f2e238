// What the comparison report says, built once per run and read by every
// renderer: the fixed-column text report and the exports (CSV, Markdown,
// LaTeX, HTML, JSON, the coefficient plot). A renderer takes its rows,
// labels and absences from here, so that no format can say something
// another does not.
//
// Texts are ISO 8859-1 bytes, as the input files and the text report
// have them; renderers for other encodings convert them. The keys and
// labels of rows are the report's own constant texts (tabvar/model/
// labels.h and the part builders' tables): views of storage that lives as
// long as the program, so that a model of thousands of rows copies none.
//
//   parts[0]  PART I    blocks of categories, then "heteroskedasticity"
//   parts[1]  PART II   "box_cox", "heteroskedasticity", "autocorrelation"
//   parts[2]  PART III  "general", "parameter_counts", "means"
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tabvar/input/language.h"

namespace tabvar {

// How the text report shows a value: the cell layout of its value cell.
enum class CellLayout : std::uint8_t {
  exponent,       // D10.2
  fixed,          // F10.3
  fixed_two,      // F10.2
  count,          // I10
  t_statistic,    // ' (',F7.2,')'
  t_against_one,  // ' [',F7.2,']' below 999 in magnitude, ' [',F7.0,']' otherwise and NaN
  lam_group,      // '    LAM ',I1 below 10, '   LAM ',I2 from 10 on
};

// One variant's entry in one row.
struct ModelCell {
  enum class Kind : std::uint8_t {
    absent,  // the variant has no value here: a blank cell
    number,  // `number`, the double as loaded or computed
    count,   // `count`, an integer
    fixed,   // the parameter was held fixed: the word Fixed, no number
  };
  // In this order the cell takes 16 bytes; a model holds tens of thousands.
  double number = 0.0;
  std::int32_t count = 0;
  Kind kind = Kind::absent;

  static ModelCell of_number(double value) { return {value, 0, Kind::number}; }
  static ModelCell of_count(std::int32_t value) { return {0.0, value, Kind::count}; }
  static ModelCell held_fixed() { return {0.0, 0, Kind::fixed}; }
};
static_assert(sizeof(ModelCell) == 16);

// A line of a row's label as the text report places it: `text` from
// column indent + 1, in a field of `width` columns (text blank-padded).
struct LabelLine {
  int indent = 0;
  std::string_view text;
  int width = 0;
};

struct ModelRow {
  std::string_view key;  // stable, English, snake_case: "beta", "lambda_y_t_against_one", ...
  std::string_view
      label;  // the label lines' texts joined by one blank; empty for a continuation row
  std::vector<LabelLine> label_lines;  // empty: the cells continue the row above
  bool blank_line_before = false;
  CellLayout layout = CellLayout::fixed;
  std::vector<ModelCell> cells;  // one per variant, in column order
};

// A category, a heteroskedasticity variable, a parameter or a matrix with
// the rows that show it.
struct ModelVariable {
  enum class Heading : std::uint8_t {
    none,                  // the rows carry their own labels (LAMBDA(Y), groups, PART III)
    description_and_name,  // description row: description at 4-38, name at 41-48
    description_only,      // description row without the name (matrices)
  };
  Heading heading = Heading::none;
  std::string name;         // trailing blanks trimmed; leading blanks kept
  std::string description;  // report language, trailing blanks trimmed
  std::int32_t type = 0;    // category type: 2 quasi-dummy, 3 dummy (underlined); 0 otherwise
  std::vector<ModelRow> rows;
  // The coefficient (BETA or DELTA) and its conditional t-statistic,
  // whether or not the card prints their rows: what the coefficient plot
  // and the summary table show. Empty for parameters.
  std::vector<ModelCell> coefficients;
  std::vector<ModelCell> t_statistics;
};

struct ModelBlock {
  enum class Heading : std::uint8_t {
    none,
    variable,    // PART I: blank line, dashes, name and description, dashes
    underlined,  // blank line, the title from column 2, a dash under each letter
    line,        // blank line, the title from column 2
  };
  std::string key;  // "AGE" (PART I variable blocks: the block's name), "box_cox", ...
  Heading heading = Heading::none;
  std::string name;   // PART I variable blocks: the block header's name
  std::string title;  // the description or heading text, report language
  std::vector<ModelVariable> variables;
};

struct ModelPart {
  int number = 1;        // 1, 2, 3
  std::string title;     // "PART I. Presented statistics", report language
  bool included = true;  // false: left out of an export (--parts)
  std::vector<ModelBlock> blocks;
};

// The title values of one variant, fixed-width as the text report writes
// them (renderers that want them bare trim them).
struct ModelVariant {
  int column = 1;          // 1-based, order of the results files
  std::string model_type;  // 8 characters, "   R-4.6"
  std::string name;        // 9 characters
  std::int32_t version = 0;
  std::string dependent;          // 8 characters, right-justified
  std::string reference;          // 8 characters: X_ref
  std::int32_t observations = 0;  // of this variant's results file
};

// A list-only run: the definitions file, block by block.
struct ListedCategory {
  std::int32_t type = 0;
  std::string name;
  std::string description;
};
struct ListedBlock {
  int position = 1;  // 1 for the first block of the file
  std::string name;
  std::string description;
  std::vector<ListedCategory> categories;
};
struct ListedMatrix {
  std::string name;
  std::string description;
};

struct ReportModel {
  Language language = Language::english;
  bool list_only = false;
  bool reference_row = false;  // PART I title block shows X_ref (NSTAT(8) not 0)
  std::vector<ModelVariant> variants;
  std::array<ModelPart, 3> parts;
  std::vector<ListedBlock> listed_blocks;  // list-only runs
  std::vector<ListedMatrix> listed_matrices;

  int variant_count() const { return static_cast<int>(variants.size()); }
};

}  // namespace tabvar
