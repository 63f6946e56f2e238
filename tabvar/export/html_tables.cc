#include "tabvar/export/html_tables.h"

#include <vector>

#include "tabvar/export/export_text.h"
#include "tabvar/export/html_cells.h"
#include "tabvar/export/markup_escape.h"
#include "tabvar/model/labels.h"

namespace tabvar {

namespace {

void append_text(std::string& html, std::string_view latin1) {
  append_escaped(html, utf8_text(latin1));
}

void append_name(std::string& html, std::string_view latin1) {
  html += "<span class=\"name\">";
  append_text(html, latin1);
  html += "</span>";
}

// The variants' names as column headers, then the other rows of the
// part's title block.
void append_table_head(std::string& html, const ReportModel& model, int part) {
  html += "<thead>\n<tr><th scope=\"row\">";
  append_text(html, title_texts(model.language).name);
  html += "</th>";
  for (const ModelVariant& variant : model.variants) {
    html += "<th scope=\"col\">";
    append_text(html, bare(variant.name));
    html += "</th>";
  }
  html += "</tr>\n";
  for (const TitleRow& row : title_rows(model, part)) {
    html += "<tr><th scope=\"row\">";
    append_text(html, row.label);
    html += "</th>";
    for (const std::string& value : row.values) {
      html += "<td>";
      append_text(html, value);
      html += "</td>";
    }
    html += "</tr>\n";
  }
  html += "</thead>\n";
}

// The start of a heading row across the label column and every
// variant's column; the caller appends the content and ends it.
void open_heading_row(std::string& html, std::string_view row_class, std::string_view scope,
                      int variants) {
  html += "<tr class=\"";
  html += row_class;
  html += "\"><th";
  if (!scope.empty()) {
    html += " scope=\"";
    html += scope;
    html += '"';
  }
  html += " colspan=\"" + std::to_string(variants + 1) + "\">";
}

// The label stands as far in as the text report indents it, in steps of
// half a character ("2.5ch" for 5), so that PART III's tree of counts
// keeps its shape.
void append_value_row(std::string& html, const ModelRow& row, Language language) {
  if (row.label_lines.empty()) {
    html += row.blank_line_before ? "<tr class=\"continued gap\">" : "<tr class=\"continued\">";
    html += "<th scope=\"row\"></th>";
  } else {
    html += row.blank_line_before ? "<tr class=\"gap\">" : "<tr>";
    const int indent = row.label_lines.front().indent;
    html += "<th scope=\"row\" style=\"padding-left:" + std::to_string(indent / 2) +
            (indent % 2 != 0 ? ".5" : "") + "ch\">";
    append_text(html, row.label);
    html += "</th>";
  }
  for (const ModelCell& cell : row.cells) append_value_cell(html, cell, row.layout, language);
  html += "</tr>\n";
}

void append_variable_heading(std::string& html, const ModelVariable& variable, int variants) {
  open_heading_row(html, "variable", "", variants);
  append_text(html, variable.description);
  if (variable.heading == ModelVariable::Heading::description_and_name && !variable.name.empty()) {
    html += ' ';
    append_name(html, variable.name);
  }
  const std::string_view note = category_type_note(variable.type);
  if (!note.empty()) {
    html += ' ';
    append_text(html, note);
  }
  html += "</th></tr>\n";
}

void append_block(std::string& html, const ModelBlock& block, const ReportModel& model) {
  const int variants = model.variant_count();
  html += "<tbody>\n";
  if (block.heading != ModelBlock::Heading::none) {
    open_heading_row(html, "block", "rowgroup", variants);
    // PART I blocks show their name before the description, as the text report does.
    if (!block.name.empty()) {
      append_name(html, block.name);
      html += ' ';
    }
    append_text(html, block.title);
    html += "</th></tr>\n";
  }
  for (const ModelVariable& variable : block.variables) {
    if (variable.heading != ModelVariable::Heading::none) {
      append_variable_heading(html, variable, variants);
    }
    for (const ModelRow& row : variable.rows) append_value_row(html, row, model.language);
  }
  html += "</tbody>\n";
}

// A table of definitions whose column `name_column` (the name) heads each
// row; cells are ISO 8859-1, the caption is markup already.
void append_listing_table(std::string& html, const std::string& caption,
                          const std::vector<std::string_view>& header,
                          const std::vector<std::vector<std::string>>& rows,
                          std::size_t name_column) {
  html += "<table class=\"listing\">\n<caption>" + caption + "</caption>\n<thead><tr>";
  for (const std::string_view column : header) {
    html += "<th scope=\"col\">";
    append_text(html, column);
    html += "</th>";
  }
  html += "</tr></thead>\n<tbody>\n";
  for (const auto& row : rows) {
    html += "<tr>";
    for (std::size_t c = 0; c < row.size(); ++c) {
      html += c == name_column ? "<th scope=\"row\">" : "<td>";
      append_text(html, row[c]);
      html += c == name_column ? "</th>" : "</td>";
    }
    html += "</tr>\n";
  }
  html += "</tbody>\n</table>\n";
}

}  // namespace

void append_part_table(std::string& html, const ReportModel& model, const ModelPart& part) {
  html += "<table class=\"part\">\n<caption>";
  append_text(html, part.title);
  if (part.number == 2) {
    html += "<span class=\"note\">";
    append_text(html, title_texts(model.language).t_note);
    html += "</span>";
  }
  html += "</caption>\n";
  append_table_head(html, model, part.number);
  if (part.blocks.empty()) html += "<tbody></tbody>\n";
  for (const ModelBlock& block : part.blocks) append_block(html, block, model);
  html += "</table>\n";
}

void append_listing_tables(std::string& html, const ReportModel& model) {
  const ListingTexts& texts = listing_texts(model.language);
  html += "<h2>";
  append_text(html, texts.blocks);
  html += "</h2>\n";
  for (const ListedBlock& block : model.listed_blocks) {
    std::vector<std::vector<std::string>> rows;
    for (const ListedCategory& category : block.categories) {
      rows.push_back({std::to_string(category.type), category.name, category.description});
    }
    std::string caption = std::to_string(block.position) + ". ";
    append_name(caption, block.name);
    caption += ' ';
    append_text(caption, block.description);
    append_listing_table(html, caption, {texts.type, texts.name, texts.description}, rows, 1);
  }
  if (!model.listed_matrices.empty()) {
    std::vector<std::vector<std::string>> rows;
    for (const ListedMatrix& matrix : model.listed_matrices) {
      rows.push_back({matrix.name, matrix.description});
    }
    append_listing_table(html, markup_from_latin1(texts.matrices), {texts.name, texts.description},
                         rows, 0);
  }
}

}  // namespace tabvar
