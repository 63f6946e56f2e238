// CSV (RFC 4180) and its decimal-comma form SCSV: UTF-8 without BOM,
// every record ended by CR LF (tabvar/export/csv_writer.h).
//
// A report: a record naming the columns,
//   part,block,variable,key,label,<variant 1>,...,<variant n>,fixed
// the variants' columns named by their bare names; then the variants'
// header rows, part 0 and keys model_type, version, dependent_variable,
// reference_variable, their texts in the variants' columns; then one
// record per model row of the parts the table shows, the variants'
// columns holding the value at full precision or nothing. A variant
// column holds numbers only (counts, values, NaN, Infinity, -Infinity),
// so that a reader that skips the four header rows gets numeric columns:
// a parameter held fixed leaves its cell empty and the column numbers of
// such cells (1 for the first variant, blank-separated: "2", "1 3") go in
// the last field, `fixed`. SCSV writes the decimal point of the values as
// a comma; texts keep theirs. --title and --note come last, part 0 and
// keys title and note, the text in the label: the values still start at
// the sixth record, and the variant columns stay numeric.
//
// A list-only run: one record per block, then one per category of the
// block, then one per matrix,
//   record,block,block_name,block_description,type,name,description
// where record is "block", "category" or "matrix"; block is the block's
// position (1 for the first) on block and category records; type, name and
// description are the category's or the matrix's (type empty for a matrix).
// --title is a first record "title" and --note a last record "note", the
// text in description.
#include <string>
#include <string_view>

#include "tabvar/export/csv_writer.h"
#include "tabvar/export/export.h"
#include "tabvar/export/export_text.h"
#include "tabvar/model/labels.h"

namespace tabvar {

namespace {

// The value at full precision; empty when absent or held fixed.
void write_value(CsvWriter& csv, const ModelCell& cell) {
  switch (cell.kind) {
    case ModelCell::Kind::number:
      csv.number_field(shortest_number(cell.number));
      return;
    case ModelCell::Kind::count:
      csv.field(std::to_string(cell.count));
      return;
    case ModelCell::Kind::absent:
    case ModelCell::Kind::fixed:
      csv.field({});
      return;
  }
}

// "2", "1 3": the columns of the cells held fixed; empty for none.
std::string fixed_columns(const ModelRow& row) {
  std::string columns;
  for (std::size_t j = 0; j < row.cells.size(); ++j) {
    if (row.cells[j].kind != ModelCell::Kind::fixed) continue;
    if (!columns.empty()) columns += ' ';
    columns += std::to_string(j + 1);
  }
  return columns;
}

// The four rows of the variants' titles, whether or not the text report
// shows the reference variable: a reader finds the values' rows after
// the same number of records whatever the card.
void write_header_rows(const ReportModel& model, CsvWriter& csv) {
  const TitleTexts& texts = title_texts(model.language);
  const auto header_row = [&](std::string_view key, std::string_view label, auto value_of) {
    csv.field("0");
    csv.empty_fields(2);
    csv.field(key);
    csv.text_field(label);
    for (const ModelVariant& variant : model.variants) csv.text_field(value_of(variant));
    csv.field({});
    csv.end_record();
  };
  header_row("model_type", texts.model_type,
             [](const ModelVariant& v) { return bare(v.model_type); });
  header_row("version", texts.version,
             [](const ModelVariant& v) { return std::to_string(v.version); });
  header_row("dependent_variable", texts.dependent,
             [](const ModelVariant& v) { return bare(v.dependent); });
  header_row("reference_variable", texts.reference,
             [](const ModelVariant& v) { return bare(v.reference); });
}

// A part-0 record of text alone: the title or the note.
void write_report_text(const ReportModel& model, CsvWriter& csv, std::string_view key,
                       std::string_view latin1) {
  if (latin1.empty()) return;
  csv.field("0");
  csv.empty_fields(2);
  csv.field(key);
  csv.text_field(latin1);
  csv.empty_fields(static_cast<int>(model.variants.size()) + 1);
  csv.end_record();
}

void write_report_rows(const ReportModel& model, const TableOptions& options, CsvWriter& csv) {
  std::size_t rows = 5;
  for (const ModelPart& part : model.parts) {
    for (const ModelBlock& block : part.blocks) {
      for (const ModelVariable& variable : block.variables) rows += variable.rows.size();
    }
  }
  csv.reserve(rows * (64 + 16 * model.variants.size()));  // about a record's size
  for (const std::string_view name : {"part", "block", "variable", "key", "label"}) csv.field(name);
  for (const ModelVariant& variant : model.variants) csv.text_field(bare(variant.name));
  csv.field("fixed");
  csv.end_record();
  write_header_rows(model, csv);
  for (const ModelPart& part : model.parts) {
    if (!part.included) continue;
    const std::string part_number = std::to_string(part.number);
    for (const ModelBlock& block : part.blocks) {
      for (const ModelVariable& variable : block.variables) {
        for (const ModelRow& row : variable.rows) {
          csv.field(part_number);
          csv.text_field(block.key);
          csv.text_field(variable.name);
          csv.text_field(row.key);
          csv.text_field(row.label);
          for (const ModelCell& cell : row.cells) write_value(csv, cell);
          csv.field(fixed_columns(row));
          csv.end_record();
        }
      }
    }
  }
  write_report_text(model, csv, "title", options.title);
  write_report_text(model, csv, "note", options.note);
}

void write_listing_text(CsvWriter& csv, std::string_view record, std::string_view latin1) {
  if (latin1.empty()) return;
  csv.field(record);
  csv.empty_fields(5);
  csv.text_field(latin1);
  csv.end_record();
}

void write_listing_rows(const ReportModel& model, const TableOptions& options, CsvWriter& csv) {
  for (const std::string_view name :
       {"record", "block", "block_name", "block_description", "type", "name", "description"}) {
    csv.field(name);
  }
  csv.end_record();
  write_listing_text(csv, "title", options.title);
  for (const ListedBlock& block : model.listed_blocks) {
    const std::string position = std::to_string(block.position);
    const auto block_fields = [&](std::string_view record) {
      csv.field(record);
      csv.field(position);
      csv.text_field(block.name);
      csv.text_field(block.description);
    };
    block_fields("block");
    csv.empty_fields(3);
    csv.end_record();
    for (const ListedCategory& category : block.categories) {
      block_fields("category");
      csv.field(std::to_string(category.type));
      csv.text_field(category.name);
      csv.text_field(category.description);
      csv.end_record();
    }
  }
  for (const ListedMatrix& matrix : model.listed_matrices) {
    csv.field("matrix");
    csv.empty_fields(4);
    csv.text_field(matrix.name);
    csv.text_field(matrix.description);
    csv.end_record();
  }
  write_listing_text(csv, "note", options.note);
}

}  // namespace

std::string render_csv(const ReportModel& model, char separator, const ExportOptions& options) {
  CsvWriter csv(separator);
  if (model.list_only) {
    write_listing_rows(model, options.table, csv);
  } else {
    write_report_rows(model, options.table, csv);
  }
  return csv.take();
}

}  // namespace tabvar
