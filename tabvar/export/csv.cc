// CSV (RFC 4180) and its decimal-comma form SCSV: UTF-8 without BOM,
// every record ended by CR LF, a field quoted when it holds the separator,
// a double quote, CR or LF, with its double quotes doubled.
//
// A report: one record per model row,
//   part,block,variable,key,label,<variant 1>,...,<variant n>
// the variants' columns named by their bare names and holding the value
// at full precision (empty when absent). SCSV writes the decimal point of
// the values as a comma; texts keep theirs.
//
// A list-only run: one record per block, then one per category of the
// block, then one per matrix,
//   record,block,block_name,block_description,type,name,description
// where record is "block", "category" or "matrix"; block is the block's
// position (1 for the first) on block and category records; type, name and
// description are the category's or the matrix's (type empty for a matrix).
#include <string>
#include <string_view>
#include <utility>

#include "tabvar/export/export.h"
#include "tabvar/export/export_text.h"

namespace tabvar {

namespace {

class CsvWriter {
 public:
  explicit CsvWriter(char separator)
      : separator_(separator), specials_{separator, '"', '\r', '\n'} {}

  // One field of UTF-8 text.
  void field(std::string_view text) {
    if (!at_record_start_) out_ += separator_;
    at_record_start_ = false;
    if (text.find_first_of(specials_) == std::string_view::npos) {
      out_ += text;
      return;
    }
    out_ += '"';
    for (const char c : text) {
      if (c == '"') out_ += '"';
      out_ += c;
    }
    out_ += '"';
  }

  // One field of ISO 8859-1 text from the model.
  void text_field(std::string_view latin1) { field(utf8_text(latin1)); }

  void end_record() {
    out_ += "\r\n";
    at_record_start_ = true;
  }

  void reserve(std::size_t bytes) { out_.reserve(bytes); }

  std::string take() { return std::move(out_); }

 private:
  char separator_;
  std::string specials_;  // what makes a field quoted
  bool at_record_start_ = true;
  std::string out_;
};

// The value at full precision, its decimal point a comma for SCSV.
std::string value_text(const ModelCell& cell, Language language, char separator) {
  std::string text = full_precision_text(cell, language);
  if (separator == ';' && cell.kind == ModelCell::Kind::number) {
    for (char& c : text) {
      if (c == '.') c = ',';
    }
  }
  return text;
}

void write_report_rows(const ReportModel& model, CsvWriter& csv, char separator) {
  std::size_t rows = 1;
  for (const ModelPart& part : model.parts) {
    for (const ModelBlock& block : part.blocks) {
      for (const ModelVariable& variable : block.variables) rows += variable.rows.size();
    }
  }
  csv.reserve(rows * (64 + 16 * model.variants.size()));  // about a record's size
  for (const std::string_view name : {"part", "block", "variable", "key", "label"}) csv.field(name);
  for (const ModelVariant& variant : model.variants) csv.text_field(bare(variant.name));
  csv.end_record();
  for (const ModelPart& part : model.parts) {
    const std::string part_number = std::to_string(part.number);
    for (const ModelBlock& block : part.blocks) {
      for (const ModelVariable& variable : block.variables) {
        for (const ModelRow& row : variable.rows) {
          csv.field(part_number);
          csv.text_field(block.key);
          csv.text_field(variable.name);
          csv.text_field(row.key);
          csv.text_field(row.label);
          for (const ModelCell& cell : row.cells) {
            csv.field(value_text(cell, model.language, separator));
          }
          csv.end_record();
        }
      }
    }
  }
}

void write_listing_rows(const ReportModel& model, CsvWriter& csv) {
  for (const std::string_view name :
       {"record", "block", "block_name", "block_description", "type", "name", "description"}) {
    csv.field(name);
  }
  csv.end_record();
  for (const ListedBlock& block : model.listed_blocks) {
    const std::string position = std::to_string(block.position);
    const auto block_fields = [&](std::string_view record) {
      csv.field(record);
      csv.field(position);
      csv.text_field(block.name);
      csv.text_field(block.description);
    };
    block_fields("block");
    for (int i = 0; i < 3; ++i) csv.field("");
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
    for (int i = 0; i < 4; ++i) csv.field("");
    csv.text_field(matrix.name);
    csv.text_field(matrix.description);
    csv.end_record();
  }
}

}  // namespace

std::string render_csv(const ReportModel& model, char separator) {
  CsvWriter csv(separator);
  if (model.list_only) {
    write_listing_rows(model, csv);
  } else {
    write_report_rows(model, csv, separator);
  }
  return csv.take();
}

}  // namespace tabvar
