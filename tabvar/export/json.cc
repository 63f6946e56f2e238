// JSON (RFC 8259), described by docs/tabvar.schema.json: the variants and
// every row of the three parts with its values at full precision. A value
// is a number, an integer for a count, null when absent, "fixed" for a
// parameter held fixed, and "NaN", "Infinity" or "-Infinity" for a value
// that JSON numbers cannot hold. A list-only run has no variants or parts
// but the definitions. --title is "title" after "language", --note a
// one-text "notes" last, each only when given. Keys keep the documented
// order.
#include <string>
#include <string_view>

#include "tabvar/export/export.h"
#include "tabvar/export/export_text.h"
#include "tabvar/export/json_values.h"
#include "tabvar/model/cell_text.h"

namespace tabvar {

namespace {

Json values(const std::vector<ModelCell>& cells) {
  Json::array_t array;
  array.reserve(cells.size());
  for (const ModelCell& cell : cells) array.push_back(json_cell(cell));
  return array;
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

Json variant_json(const ModelVariant& variant) {
  return {{"column", variant.column},
          {"name", json_text(bare(variant.name))},
          {"version", variant.version},
          {"model_type", json_text(bare(variant.model_type))},
          {"dependent_variable", json_text(bare(variant.dependent))},
          {"reference_variable", json_text(bare(variant.reference))},
          {"observations", variant.observations},
          {"status", "loaded"}};
}

// Rows and variables are most of the document: their objects are built
// member by member into reserved storage, as an initializer list would
// first make each member a two-element array.
Json row_json(const ModelRow& row) {
  Json::object_t json;
  json.reserve(4);
  json.emplace("key", json_text(row.key));
  json.emplace("label", json_text(row.label));
  json.emplace("layout", cell_layout_name(row.layout));
  json.emplace("values", values(row.cells));
  return json;
}

Json variable_json(const ModelVariable& variable) {
  Json::array_t rows;
  rows.reserve(variable.rows.size());
  for (const ModelRow& row : variable.rows) rows.push_back(row_json(row));
  Json::object_t json;
  json.reserve(6);
  json.emplace("name", json_text(variable.name));
  json.emplace("description", json_text(variable.description));
  json.emplace("heading", heading_name(variable.heading));
  json.emplace("type", variable.type);
  json.emplace("rows", std::move(rows));
  json.emplace("t_statistics", values(variable.t_statistics));
  return json;
}

Json block_json(const ModelBlock& block) {
  Json variables = Json::array();
  for (const ModelVariable& variable : block.variables) {
    variables.push_back(variable_json(variable));
  }
  return {{"key", json_text(block.key)},
          {"heading", heading_name(block.heading)},
          {"name", json_text(block.name)},
          {"title", json_text(block.title)},
          {"variables", std::move(variables)}};
}

Json part_json(const ModelPart& part) {
  Json blocks = Json::array();
  for (const ModelBlock& block : part.blocks) blocks.push_back(block_json(block));
  return {{"part", part.number}, {"title", json_text(part.title)}, {"blocks", std::move(blocks)}};
}

Json definitions_json(const ReportModel& model) {
  Json blocks = Json::array();
  for (const ListedBlock& block : model.listed_blocks) {
    Json categories = Json::array();
    for (const ListedCategory& category : block.categories) {
      categories.push_back({{"type", category.type},
                            {"name", json_text(category.name)},
                            {"description", json_text(category.description)}});
    }
    blocks.push_back({{"position", block.position},
                      {"name", json_text(block.name)},
                      {"description", json_text(block.description)},
                      {"categories", std::move(categories)}});
  }
  Json matrices = Json::array();
  for (const ListedMatrix& matrix : model.listed_matrices) {
    matrices.push_back(
        {{"name", json_text(matrix.name)}, {"description", json_text(matrix.description)}});
  }
  return {{"blocks", std::move(blocks)}, {"matrices", std::move(matrices)}};
}

}  // namespace

std::string render_json(const ReportModel& model, const ExportOptions& options) {
  Json document = {{"format", "tabvar-comparison"},
                   {"format_version", 1},
                   {"table", "full"},
                   {"language", language_code(model.language)}};
  if (!options.table.title.empty()) document["title"] = json_text(options.table.title);
  document["list_only"] = model.list_only;
  Json variants = Json::array();
  Json parts = Json::array();
  if (!model.list_only) {
    for (const ModelVariant& variant : model.variants) variants.push_back(variant_json(variant));
    for (const ModelPart& part : model.parts) parts.push_back(part_json(part));
  }
  document["variants"] = std::move(variants);
  document["parts"] = std::move(parts);
  if (model.list_only) document["definitions"] = definitions_json(model);
  if (!options.table.note.empty()) document["notes"] = Json::array({json_text(options.table.note)});
  // Compact: scripts read it as it is, people through a pretty-printer
  // such as jq; the whitespace of an indented document would double its
  // size and its writing time on a large comparison.
  std::string out = document.dump();
  out += '\n';
  return out;
}

}  // namespace tabvar
