// JSON (RFC 8259), described by docs/tabvar.schema.json: the variants and
// every row of the three parts with its values at full precision. A value
// is a number, an integer for a count, null when absent, "fixed" for a
// parameter held fixed, and "NaN", "Infinity" or "-Infinity" for a value
// that JSON numbers cannot hold. A list-only run has no variants or parts
// but the definitions. --title is "title" after "language", --note a
// one-text "notes" last, each only when given. Keys keep the documented
// order.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tabvar/export/export.h"
#include "tabvar/export/export_text.h"
#include "tabvar/export/json_values.h"
#include "tabvar/model/cell_text.h"

namespace tabvar {

namespace {

void write_values(JsonWriter& json, const std::vector<ModelCell>& cells) {
  json.begin_array();
  for (const ModelCell& cell : cells) json.cell(cell);
  json.end_array();
}

std::string_view heading_name(ModelBlock::Heading heading) {
  switch (heading) {
    case ModelBlock::Heading::none:
      return "none";
    case ModelBlock::Heading::variable:
      return "variable";
    case ModelBlock::Heading::underlined:
      return "underlined";
    case ModelBlock::Heading::line:
      return "line";
  }
  return "none";
}

std::string_view heading_name(ModelVariable::Heading heading) {
  switch (heading) {
    case ModelVariable::Heading::none:
      return "none";
    case ModelVariable::Heading::description_and_name:
      return "description_and_name";
    case ModelVariable::Heading::description_only:
      return "description_only";
  }
  return "none";
}

void write_variant(JsonWriter& json, const ModelVariant& variant) {
  json.begin_object();
  json.key("column");
  json.integer(variant.column);
  json.key("name");
  json.text(bare(variant.name));
  json.key("version");
  json.integer(variant.version);
  json.key("model_type");
  json.text(bare(variant.model_type));
  json.key("dependent_variable");
  json.text(bare(variant.dependent));
  json.key("reference_variable");
  json.text(bare(variant.reference));
  json.key("observations");
  json.integer(variant.observations);
  json.key("status");
  json.word("loaded");
  json.end_object();
}

void write_row(JsonWriter& json, const ModelRow& row) {
  json.begin_object();
  json.key("key");
  json.text(row.key);
  json.key("label");
  json.text(row.label);
  json.key("layout");
  json.word(cell_layout_name(row.layout));
  json.key("values");
  write_values(json, row.cells);
  json.end_object();
}

void write_variable(JsonWriter& json, const ModelVariable& variable) {
  json.begin_object();
  json.key("name");
  json.text(variable.name);
  json.key("description");
  json.text(variable.description);
  json.key("heading");
  json.word(heading_name(variable.heading));
  json.key("type");
  json.integer(variable.type);
  json.key("rows");
  json.begin_array();
  for (const ModelRow& row : variable.rows) write_row(json, row);
  json.end_array();
  json.key("t_statistics");
  write_values(json, variable.t_statistics);
  json.end_object();
}

void write_block(JsonWriter& json, const ModelBlock& block) {
  json.begin_object();
  json.key("key");
  json.text(block.key);
  json.key("heading");
  json.word(heading_name(block.heading));
  json.key("name");
  json.text(block.name);
  json.key("title");
  json.text(block.title);
  json.key("variables");
  json.begin_array();
  for (const ModelVariable& variable : block.variables) write_variable(json, variable);
  json.end_array();
  json.end_object();
}

void write_part(JsonWriter& json, const ModelPart& part) {
  json.begin_object();
  json.key("part");
  json.integer(part.number);
  json.key("title");
  json.text(part.title);
  json.key("blocks");
  json.begin_array();
  for (const ModelBlock& block : part.blocks) write_block(json, block);
  json.end_array();
  json.end_object();
}

void write_definitions(JsonWriter& json, const ReportModel& model) {
  json.begin_object();
  json.key("blocks");
  json.begin_array();
  for (const ListedBlock& block : model.listed_blocks) {
    json.begin_object();
    json.key("position");
    json.integer(block.position);
    json.key("name");
    json.text(block.name);
    json.key("description");
    json.text(block.description);
    json.key("categories");
    json.begin_array();
    for (const ListedCategory& category : block.categories) {
      json.begin_object();
      json.key("type");
      json.integer(category.type);
      json.key("name");
      json.text(category.name);
      json.key("description");
      json.text(category.description);
      json.end_object();
    }
    json.end_array();
    json.end_object();
  }
  json.end_array();
  json.key("matrices");
  json.begin_array();
  for (const ListedMatrix& matrix : model.listed_matrices) {
    json.begin_object();
    json.key("name");
    json.text(matrix.name);
    json.key("description");
    json.text(matrix.description);
    json.end_object();
  }
  json.end_array();
  json.end_object();
}

// About 30 bytes a value cell, most of the document.
std::size_t expected_size(const ReportModel& model) {
  return 4096 + 30 * full_table_cells(model);
}

}  // namespace

std::string render_json(const ReportModel& model, const ExportOptions& options) {
  // Compact: scripts read it as it is, people through a pretty-printer
  // such as jq; the whitespace of an indented document would double its
  // size and its writing time on a large comparison.
  JsonWriter json(expected_size(model));
  json.begin_object();
  json.key("format");
  json.word("tabvar-comparison");
  json.key("format_version");
  json.integer(1);
  json.key("table");
  json.word("full");
  json.key("language");
  json.word(language_code(model.language));
  if (!options.table.title.empty()) {
    json.key("title");
    json.text(options.table.title);
  }
  json.key("list_only");
  json.boolean(model.list_only);
  json.key("variants");
  json.begin_array();
  if (!model.list_only) {
    for (const ModelVariant& variant : model.variants) write_variant(json, variant);
  }
  json.end_array();
  json.key("parts");
  json.begin_array();
  if (!model.list_only) {
    for (const ModelPart& part : model.parts) write_part(json, part);
  }
  json.end_array();
  if (model.list_only) {
    json.key("definitions");
    write_definitions(json, model);
  }
  if (!options.table.note.empty()) {
    json.key("notes");
    json.begin_array();
    json.text(options.table.note);
    json.end_array();
  }
  json.end_object();
  return json.finish();
}

}  // namespace tabvar
