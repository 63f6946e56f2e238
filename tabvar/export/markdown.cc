// Markdown (GitHub's pipe tables): one "## " heading and one table per
// PART. The table's header names the variants; the title rows follow
// (model type, version, dependent variable, reference variable), then the
// part's rows: a block's heading as a bold row, a variable's description
// and name as an italic row above the variable's rows. Values have the
// text report's rounding, D exponents written with e; numbers are
// right-aligned and the pipes of every line line up (by characters, not
// bytes). Texts from the model are escaped, so that a label can hold any
// character; the cells' numbers need no escaping.
//
// A list-only run: a table of the blocks and their categories, and one of
// the matrices.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "tabvar/export/export.h"
#include "tabvar/export/export_text.h"
#include "tabvar/export/markdown_table.h"
#include "tabvar/model/cell_text.h"
#include "tabvar/model/labels.h"

namespace tabvar {

namespace {

std::vector<bool> label_and_values(int variants) {
  std::vector<bool> right_aligned(static_cast<std::size_t>(variants) + 1, true);
  right_aligned[0] = false;
  return right_aligned;
}

std::string block_heading(const ModelBlock& block) {
  switch (block.heading) {
    case ModelBlock::Heading::none:
      return {};
    case ModelBlock::Heading::variable: {
      std::string text = markdown_text(block.name);
      const std::string title = markdown_text(block.title);
      if (!text.empty() && !title.empty()) text += " \xE2\x80\x94 ";  // em dash
      return emphasized(text + title, "**");
    }
    case ModelBlock::Heading::underlined:
    case ModelBlock::Heading::line:
      return emphasized(markdown_text(block.title), "**");
  }
  return {};
}

// "*Log of income* (LINC)", "*Urban area* (URBAN) (Dummy)", "*Contiguity*".
std::string variable_heading(const ModelVariable& variable, Language language) {
  std::string text = emphasized(markdown_text(variable.description), "*");
  const auto append = [&text](const std::string& part) {
    if (part.empty()) return;
    if (!text.empty()) text += ' ';
    text += part;
  };
  if (variable.heading == ModelVariable::Heading::description_and_name) {
    const std::string name = markdown_text(variable.name);
    if (!name.empty()) append("(" + name + ")");
    append(std::string(category_type_note(variable.type, language)));
  }
  return text;
}

void render_part_table(std::string& out, const ModelPart& part, const ReportModel& model,
                       const NumberStyle& numbers) {
  PipeTable table(label_and_values(model.variant_count()));
  std::vector<std::string> header = {markdown_text(title_texts(model.language).name)};
  for (const ModelVariant& variant : model.variants) header.push_back(markdown_text(variant.name));
  table.add_row(header);
  for (const TitleRow& title : title_rows(model, part.number)) {
    std::vector<std::string> title_cells = {markdown_text(title.label)};
    for (const std::string& value : title.values) title_cells.push_back(markdown_text(value));
    table.add_row(title_cells);
  }
  std::vector<std::string> cells;  // of one row, its storage reused
  for (const ModelBlock& block : part.blocks) {
    if (std::string heading = block_heading(block); !heading.empty()) {
      table.add_row({std::move(heading)});
    }
    for (const ModelVariable& variable : block.variables) {
      if (variable.heading != ModelVariable::Heading::none) {
        table.add_row({variable_heading(variable, model.language)});
      }
      for (const ModelRow& row : variable.rows) {
        cells.clear();
        cells.push_back(markdown_text(row.label));
        for (const ModelCell& cell : row.cells) {
          cells.push_back(paper_cell_text(cell, row.layout, model.language, numbers));
        }
        table.add_row(cells);
      }
    }
  }
  table.render(out);
}

// About what the tables take: a line is some 56 characters of label and
// 13 a variant.
std::size_t expected_size(const ReportModel& model) {
  std::size_t lines = 0;
  for (const ModelPart& part : model.parts) {
    for (const ModelBlock& block : part.blocks) {
      for (const ModelVariable& variable : block.variables) lines += variable.rows.size() + 2;
    }
  }
  return 4096 + lines * (56 + 13 * model.variants.size());
}

std::string report_document(const ReportModel& model, const TableOptions& options) {
  const NumberStyle numbers{options.digits, decimal_mark(options, model.language)};
  std::string out;
  out.reserve(expected_size(model));
  if (!options.title.empty()) out += "# " + markdown_text(options.title) + "\n";
  for (const ModelPart& part : model.parts) {
    if (!part.included) continue;
    if (!out.empty()) out += '\n';
    out += "## " + markdown_text(part.title) + "\n\n";
    if (part.number == 2) out += markdown_text(title_texts(model.language).t_note) + "\n\n";
    render_part_table(out, part, model, numbers);
  }
  if (!options.note.empty()) out += "\n" + markdown_text(options.note) + "\n";
  return out;
}

std::string listing_document(const ReportModel& model) {
  const ListingTexts& texts = listing_texts(model.language);
  PipeTable blocks({false, false, true});
  blocks.add_row(
      {markdown_text(texts.name), markdown_text(texts.description), markdown_text(texts.type)});
  for (const ListedBlock& block : model.listed_blocks) {
    blocks.add_row({emphasized(markdown_text(block.name), "**"),
                    emphasized(markdown_text(block.description), "**")});
    for (const ListedCategory& category : block.categories) {
      blocks.add_row({markdown_text(category.name), markdown_text(category.description),
                      std::to_string(category.type)});
    }
  }
  std::string out = "## " + markdown_text(texts.blocks) + "\n\n";
  blocks.render(out);
  if (!model.listed_matrices.empty()) {
    PipeTable matrices({false, false});
    matrices.add_row({markdown_text(texts.name), markdown_text(texts.description)});
    for (const ListedMatrix& matrix : model.listed_matrices) {
      matrices.add_row({markdown_text(matrix.name), markdown_text(matrix.description)});
    }
    out += "\n## " + markdown_text(texts.matrices) + "\n\n";
    matrices.render(out);
  }
  return out;
}

}  // namespace

std::string render_markdown(const ReportModel& model, const ExportOptions& options) {
  return model.list_only ? listing_document(model) : report_document(model, options.table);
}

}  // namespace tabvar
