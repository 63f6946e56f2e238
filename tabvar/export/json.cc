// JSON (RFC 8259), described by docs/tabvar.schema.json: the variants and
// every row of the three parts with its values at full precision. A value
// is a number, an integer for a count, null when absent, "fixed" for a
// parameter held fixed, and "NaN", "Infinity" or "-Infinity" for a value
// that JSON numbers cannot hold. A list-only run has no variants or parts
// but the definitions. --title is "title" after "language", --note a
// one-text "notes" last, each only when given. Keys keep the documented
// order.
#include <cstddef>
#include <span>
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
  json.array(cells, [&](const ModelCell& cell) { json.cell(cell); });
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
  json.key("column").integer(variant.column);
  json.key("name").text(bare(variant.name));
  json.key("version").integer(variant.version);
  json.key("model_type").text(bare(variant.model_type));
  json.key("dependent_variable").text(bare(variant.dependent));
  json.key("reference_variable").text(bare(variant.reference));
  json.key("observations").integer(variant.observations);
  json.key("status").word("loaded");
  json.end_object();
}

void write_row(JsonWriter& json, const ModelRow& row) {
  json.begin_object();
  json.key("key").text(row.key);
  json.key("label").text(row.label);
  json.key("layout").word(cell_layout_name(row.layout));
  write_values(json.key("values"), row.cells);
  json.end_object();
}

void write_variable(JsonWriter& json, const ModelVariable& variable) {
  json.begin_object();
  json.key("name").text(variable.name);
  json.key("description").text(variable.description);
  json.key("heading").word(heading_name(variable.heading));
  json.key("type").integer(variable.type);
  json.key("rows").array(variable.rows, [&](const ModelRow& row) { write_row(json, row); });
  write_values(json.key("t_statistics"), variable.t_statistics);
  json.end_object();
}

void write_block(JsonWriter& json, const ModelBlock& block) {
  json.begin_object();
  json.key("key").text(block.key);
  json.key("heading").word(heading_name(block.heading));
  json.key("name").text(block.name);
  json.key("title").text(block.title);
  json.key("variables").array(block.variables, [&](const ModelVariable& variable) {
    write_variable(json, variable);
  });
  json.end_object();
}

void write_part(JsonWriter& json, const ModelPart& part) {
  json.begin_object();
  json.key("part").integer(part.number);
  json.key("title").text(part.title);
  json.key("blocks").array(part.blocks, [&](const ModelBlock& block) { write_block(json, block); });
  json.end_object();
}

void write_category(JsonWriter& json, const ListedCategory& category) {
  json.begin_object();
  json.key("type").integer(category.type);
  json.key("name").text(category.name);
  json.key("description").text(category.description);
  json.end_object();
}

void write_listed_block(JsonWriter& json, const ListedBlock& block) {
  json.begin_object();
  json.key("position").integer(block.position);
  json.key("name").text(block.name);
  json.key("description").text(block.description);
  json.key("categories").array(block.categories, [&](const ListedCategory& category) {
    write_category(json, category);
  });
  json.end_object();
}

void write_matrix(JsonWriter& json, const ListedMatrix& matrix) {
  json.begin_object();
  json.key("name").text(matrix.name);
  json.key("description").text(matrix.description);
  json.end_object();
}

void write_definitions(JsonWriter& json, const ReportModel& model) {
  json.begin_object();
  json.key("blocks").array(model.listed_blocks,
                           [&](const ListedBlock& block) { write_listed_block(json, block); });
  json.key("matrices").array(model.listed_matrices, [&](const ListedMatrix& matrix) {
    write_matrix(json, matrix);
  });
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
  json.key("format").word("tabvar-comparison");
  json.key("format_version").integer(1);
  json.key("table").word("full");
  json.key("language").word(language_code(model.language));
  if (!options.table.title.empty()) {
    json.key("title").text(options.table.title);
  }
  json.key("list_only").boolean(model.list_only);
  // A list-only run has no variants or parts.
  const auto variants = model.list_only ? std::span<const ModelVariant>()
                                        : std::span<const ModelVariant>(model.variants);
  const auto parts =
      model.list_only ? std::span<const ModelPart>() : std::span<const ModelPart>(model.parts);
  json.key("variants").array(variants, [&](const ModelVariant& variant) {
    write_variant(json, variant);
  });
  json.key("parts").array(parts, [&](const ModelPart& part) { write_part(json, part); });
  if (model.list_only) write_definitions(json.key("definitions"), model);
  if (!options.table.note.empty()) {
    json.key("notes").begin_array();
    json.text(options.table.note);
    json.end_array();
  }
  json.end_object();
  return json.finish();
}

}  // namespace tabvar
