// The comparison as a Word document: --title as a heading, then for each
// PART a heading and one table (PART II with the note on its
// t-statistics above it), then --note. A table's header rows name the
// variants and give the part's title rows (model type, version,
// dependent variable, reference variable) and repeat on every page; a
// block's heading and a variable's description and name are rows across
// the table above the variable's rows. Values have the text report's
// rounding (or --digits) and the table's decimal mark, lined up on it.
// Parts left out (--parts) are skipped. More than five variants turn the
// page to landscape.
//
// A list-only run: a table of the blocks and their categories, and one of
// the matrices.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tabvar/export/docx_package.h"
#include "tabvar/export/docx_table.h"
#include "tabvar/export/docx_xml.h"
#include "tabvar/export/export.h"
#include "tabvar/export/export_text.h"
#include "tabvar/model/cell_text.h"
#include "tabvar/model/labels.h"
#include "tabvar/model/summary_table.h"

namespace tabvar {

namespace {

constexpr int kLandscapeAbove = 5;  // variant columns a portrait page holds
constexpr int kIndentStep = 45;     // twips per column the text report indents a label by
constexpr RunStyle kBold{true, false};
constexpr RunStyle kItalic{false, true};

DocxCell text_cell(std::string_view latin1, CellAlignment alignment = CellAlignment::left) {
  DocxCell cell;
  cell.xml = xml_text(latin1);
  cell.alignment = alignment;
  return cell;
}

DocxCell across(int columns, std::string xml, RunStyle style) {
  DocxCell cell;
  cell.xml = std::move(xml);
  cell.style = style;
  cell.span = columns;
  return cell;
}

// "INCOME — Household income" in bold; a heading alone when the other is empty.
std::string block_heading(const ModelBlock& block) {
  switch (block.heading) {
    case ModelBlock::Heading::none:
      return {};
    case ModelBlock::Heading::variable: {
      std::string xml = xml_text(bare(block.name));
      const std::string title = xml_text(block.title);
      if (!xml.empty() && !title.empty()) xml += " \xE2\x80\x94 ";  // em dash
      return xml + title;
    }
    case ModelBlock::Heading::underlined:
    case ModelBlock::Heading::line:
      return xml_text(block.title);
  }
  return {};
}

// "Log of income (LINC) (Dummy)", "Contiguity".
std::string variable_heading(const ModelVariable& variable, Language language) {
  std::string text = variable.description;
  const auto append = [&text](std::string_view part) {
    if (part.empty()) return;
    if (!text.empty()) text += ' ';
    text += part;
  };
  if (variable.heading == ModelVariable::Heading::description_and_name) {
    const std::string name(bare(variable.name));
    if (!name.empty()) append("(" + name + ")");
    append(category_type_note(variable.type, language));
  }
  return xml_text(text);
}

void add_head(DocxTable& table, const ReportModel& model, int part) {
  DocxRow names;
  names.header = true;
  names.cells.push_back(text_cell(title_texts(model.language).name));
  for (const ModelVariant& variant : model.variants) {
    names.cells.push_back(text_cell(bare(variant.name), CellAlignment::centre));
  }
  std::vector<DocxRow> head = {std::move(names)};
  for (const TitleRow& title : title_rows(model, part)) {
    DocxRow row;
    row.header = true;
    row.cells.push_back(text_cell(title.label));
    for (const std::string& value : title.values) {
      row.cells.push_back(text_cell(value, CellAlignment::centre));
    }
    head.push_back(std::move(row));
  }
  head.back().rule_below = true;
  for (DocxRow& row : head) table.add_row(std::move(row));
}

// `texts` holds a row's numbers while it is decided whether the row is
// written; kept from row to row, it is not made anew for each.
void add_value_rows(DocxTable& table, const ModelVariable& variable, const ReportModel& model,
                    const NumberStyle& numbers, std::vector<std::string>& texts) {
  for (std::size_t r = 0; r < variable.rows.size(); ++r) {
    const ModelRow& model_row = variable.rows[r];
    texts.resize(model_row.cells.size());
    for (std::size_t c = 0; c < texts.size(); ++c) {
      texts[c] = paper_cell_text(model_row.cells[c], model_row.layout, model.language, numbers);
    }
    // A row with nothing in it (a LAM row no variant has) would only be a gap.
    if (model_row.label.empty() &&
        std::all_of(texts.begin(), texts.end(),
                    [](const std::string& text) { return text.empty(); })) {
      continue;
    }
    DocxRowFormat format;
    format.space_before = model_row.blank_line_before;
    // A value and the rows that continue it (its t-statistics) stay together.
    format.keep_with_next =
        r + 1 < variable.rows.size() && variable.rows[r + 1].label_lines.empty();
    table.start_row(format);
    DocxCell label = text_cell(model_row.label);
    if (!model_row.label_lines.empty()) {
      label.indent = model_row.label_lines.front().indent * kIndentStep;
    }
    table.add_cell(label);
    for (const std::string& text : texts) table.add_number(text);
  }
}

void append_part_table(DocxBody& body, const ModelPart& part, const ReportModel& model,
                       const NumberStyle& numbers, int text_width) {
  const int columns = model.variant_count() + 1;
  DocxTable table = DocxTable::label_and_values(model.variant_count(), text_width, numbers.mark);
  std::size_t rows = 8;  // the head
  for (const ModelBlock& block : part.blocks) {
    for (const ModelVariable& variable : block.variables) rows += 2 + variable.rows.size();
  }
  table.reserve(rows);
  add_head(table, model, part.number);
  std::vector<std::string> texts;
  for (const ModelBlock& block : part.blocks) {
    if (std::string heading = block_heading(block); !heading.empty()) {
      DocxRow row;
      row.space_before = true;
      row.keep_with_next = true;
      row.cells.push_back(across(columns, std::move(heading), kBold));
      table.add_row(std::move(row));
    }
    for (const ModelVariable& variable : block.variables) {
      if (variable.heading != ModelVariable::Heading::none) {
        DocxRow row;
        row.keep_with_next = true;
        row.cells.push_back(across(columns, variable_heading(variable, model.language), kItalic));
        table.add_row(std::move(row));
      }
      add_value_rows(table, variable, model, numbers, texts);
    }
  }
  table.render(body);
}

DocxBody report_body(const ReportModel& model, const TableOptions& options,
                     const PageLayout& page) {
  const NumberStyle numbers{options.digits, decimal_mark(options, model.language)};
  DocxBody body = docx_body(16384 + kRoomPerCell * full_table_cells(model));
  if (!options.title.empty()) append_paragraph(body.xml, kTitleStyle, xml_text(options.title));
  for (const ModelPart& part : model.parts) {
    if (!part.included) continue;
    append_paragraph(body.xml, kSectionStyle, xml_text(part.title));
    if (part.number == 2) {
      append_paragraph(body.xml, kBodyStyle, xml_text(title_texts(model.language).t_note));
    }
    append_part_table(body, part, model, numbers, page.text_width());
  }
  if (!options.note.empty()) append_paragraph(body.xml, kNoteStyle, xml_text(options.note));
  return body;
}

// Name, description, type: the description takes what the others leave.
std::vector<int> listing_widths(int text_width, bool with_type) {
  constexpr int kName = 1800;
  constexpr int kType = 900;
  std::vector<int> widths = {kName, text_width - kName - (with_type ? kType : 0)};
  if (with_type) widths.push_back(kType);
  return widths;
}

DocxRow listing_head(const ListingTexts& texts, bool with_type) {
  DocxRow head;
  head.header = true;
  head.rule_below = true;
  head.cells = {text_cell(texts.name), text_cell(texts.description)};
  if (with_type) head.cells.push_back(text_cell(texts.type, CellAlignment::right));
  return head;
}

DocxBody listing_body(const ReportModel& model, const TableOptions& options,
                      const PageLayout& page) {
  const ListingTexts& texts = listing_texts(model.language);
  DocxBody body = docx_body(16384);
  if (!options.title.empty()) append_paragraph(body.xml, kTitleStyle, xml_text(options.title));
  append_paragraph(body.xml, kSectionStyle, xml_text(texts.blocks));
  DocxTable blocks(listing_widths(page.text_width(), true), DecimalMark::point);
  blocks.add_row(listing_head(texts, true));
  for (const ListedBlock& block : model.listed_blocks) {
    DocxRow row;
    row.space_before = true;
    row.keep_with_next = !block.categories.empty();
    DocxCell name = text_cell(block.name);
    DocxCell description = text_cell(block.description);
    name.style.bold = description.style.bold = true;
    row.cells = {std::move(name), std::move(description)};
    blocks.add_row(std::move(row));
    for (const ListedCategory& category : block.categories) {
      DocxRow category_row;
      category_row.cells = {text_cell(category.name), text_cell(category.description),
                            text_cell(std::to_string(category.type), CellAlignment::right)};
      blocks.add_row(std::move(category_row));
    }
  }
  blocks.render(body);
  if (!model.listed_matrices.empty()) {
    append_paragraph(body.xml, kSectionStyle, xml_text(texts.matrices));
    DocxTable matrices(listing_widths(page.text_width(), false), DecimalMark::point);
    matrices.add_row(listing_head(texts, false));
    for (const ListedMatrix& matrix : model.listed_matrices) {
      DocxRow row;
      row.cells = {text_cell(matrix.name), text_cell(matrix.description)};
      matrices.add_row(std::move(row));
    }
    matrices.render(body);
  }
  if (!options.note.empty()) append_paragraph(body.xml, kNoteStyle, xml_text(options.note));
  return body;
}

}  // namespace

std::string render_docx(const ReportModel& model, const ExportOptions& options) {
  DocxContent content;
  content.language = model.language;
  content.decimal_mark = decimal_mark(options.table, model.language);
  content.title = options.table.title;
  content.page.landscape = !model.list_only && model.variant_count() > kLandscapeAbove;
  content.body = model.list_only ? listing_body(model, options.table, content.page)
                                 : report_body(model, options.table, content.page);
  return docx_package(std::move(content));
}

}  // namespace tabvar
