#include "tabvar/export/html_tables.h"

#include <algorithm>
#include <vector>

#include "tabvar/export/export_text.h"
#include "tabvar/export/markup_escape.h"
#include "tabvar/model/labels.h"

namespace tabvar {

namespace {

constexpr int kCellPadding = 2;  // ch: the style sheet pads cells by 1ch on each side
// Row labels longer than this wrap; shorter ones set the label column.
constexpr int kNarrowestLabels = 12;
constexpr int kWidestLabels = 40;

// The characters of an ISO 8859-1 text as a page shows it: runs of blanks
// as one, none at the ends.
int shown_length(std::string_view latin1) {
  int length = 0;
  bool blank_before = false;
  for (const char c : latin1) {
    if (c == ' ') {
      blank_before = length > 0;
      continue;
    }
    length += blank_before ? 2 : 1;
    blank_before = false;
  }
  return length;
}

// Capital letters and bold header text run wider than a digit: a head
// text of n characters is given 1.2 n ch.
int head_width(std::string_view latin1) {
  return (shown_length(latin1) * 6 + 4) / 5;
}

void append_text(std::string& html, std::string_view latin1) {
  append_markup_from_latin1(html, latin1);
}

void append_name(std::string& html, std::string_view latin1) {
  html += "<span class=\"name\">";
  append_text(html, latin1);
  html += "</span>";
}

// The variants' names as column headers, then the other rows of the
// part's title block.
void append_table_head(std::string& html, const ReportModel& model, int part,
                       PartColumns& columns) {
  const std::string_view name_label = title_texts(model.language).name;
  columns.labels = std::max(columns.labels, shown_length(name_label));
  html += "<thead>\n<tr><th scope=\"row\">";
  append_text(html, name_label);
  html += "</th>";
  for (const ModelVariant& variant : model.variants) {
    const std::string name = bare(variant.name);
    columns.heads = std::max(columns.heads, head_width(name));
    html += "<th scope=\"col\">";
    append_text(html, name);
    html += "</th>";
  }
  html += "</tr>\n";
  for (const TitleRow& row : title_rows(model, part)) {
    columns.labels = std::max(columns.labels, shown_length(row.label));
    html += "<tr><th scope=\"row\">";
    append_text(html, row.label);
    html += "</th>";
    for (const std::string& value : row.values) {
      columns.heads = std::max(columns.heads, head_width(value));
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
void append_value_row(std::string& html, const ModelRow& row, Language language,
                      const NumberStyle& numbers, PartColumns& columns) {
  if (row.label_lines.empty()) {
    html += row.blank_line_before ? "<tr class=\"continued gap\">" : "<tr class=\"continued\">";
    html += "<th scope=\"row\"></th>";
  } else {
    html += row.blank_line_before ? "<tr class=\"gap\">" : "<tr>";
    const int indent = row.label_lines.front().indent;
    columns.labels = std::max(columns.labels, (indent + 1) / 2 + shown_length(row.label));
    html += "<th scope=\"row\" style=\"padding-left:" + std::to_string(indent / 2) +
            (indent % 2 != 0 ? ".5" : "") + "ch\">";
    append_text(html, row.label);
    html += "</th>";
  }
  for (const ModelCell& cell : row.cells) {
    append_value_cell(html, cell, row.layout, language, numbers, columns.values);
  }
  html += "</tr>\n";
}

void append_variable_heading(std::string& html, const ModelVariable& variable, int variants,
                             Language language) {
  open_heading_row(html, "variable", "", variants);
  append_text(html, variable.description);
  if (variable.heading == ModelVariable::Heading::description_and_name && !variable.name.empty()) {
    html += ' ';
    append_name(html, variable.name);
  }
  const std::string_view note = category_type_note(variable.type, language);
  if (!note.empty()) {
    html += ' ';
    append_text(html, note);
  }
  html += "</th></tr>\n";
}

void append_block(std::string& html, const ModelBlock& block, const ReportModel& model,
                  const NumberStyle& numbers, PartColumns& columns) {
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
      append_variable_heading(html, variable, variants, model.language);
    }
    for (const ModelRow& row : variable.rows) {
      append_value_row(html, row, model.language, numbers, columns);
    }
  }
  html += "</tbody>\n";
}

// A table of definitions whose column `name_column` (the name) heads each
// row; cells are ISO 8859-1, the caption is markup already.
struct ListingTable {
  std::string caption;
  std::vector<std::string_view> header;
  std::vector<std::vector<std::string>> rows;
  std::size_t name_column = 0;

  // Its natural width in ch: each column's longest text, padded.
  int width() const {
    std::vector<int> widest(header.size(), 0);
    for (std::size_t c = 0; c < header.size(); ++c) widest[c] = head_width(header[c]);
    for (const auto& row : rows) {
      for (std::size_t c = 0; c < row.size() && c < widest.size(); ++c) {
        widest[c] = std::max(widest[c], shown_length(row[c]));
      }
    }
    int total = 0;
    for (const int w : widest) total += w + kCellPadding;
    return total;
  }
};

// `width` (ch) is the widest listing table's, so that all are as wide.
void append_listing_table(std::string& html, const ListingTable& table, int width) {
  html += "<table class=\"listing\" style=\"width:" + std::to_string(width) + "ch\">\n<caption>" +
          table.caption + "</caption>\n<thead><tr>";
  for (const std::string_view column : table.header) {
    html += "<th scope=\"col\">";
    append_text(html, column);
    html += "</th>";
  }
  html += "</tr></thead>\n<tbody>\n";
  for (const auto& row : table.rows) {
    html += "<tr>";
    for (std::size_t c = 0; c < row.size(); ++c) {
      html += c == table.name_column ? "<th scope=\"row\">" : "<td>";
      append_text(html, row[c]);
      html += c == table.name_column ? "</th>" : "</td>";
    }
    html += "</tr>\n";
  }
  html += "</tbody>\n</table>\n";
}

}  // namespace

void append_part_rows(std::string& rows, const ReportModel& model, const ModelPart& part,
                      const NumberStyle& numbers, PartColumns& columns) {
  append_table_head(rows, model, part.number, columns);
  if (part.blocks.empty()) rows += "<tbody></tbody>\n";
  for (const ModelBlock& block : part.blocks) append_block(rows, block, model, numbers, columns);
}

std::string part_table_start(const ReportModel& model, const ModelPart& part,
                             const PartColumns& columns) {
  const int labels = std::clamp(columns.labels, kNarrowestLabels, kWidestLabels) + kCellPadding;
  const int values = std::max(columns.values.value_width(), columns.heads) + kCellPadding;
  std::string html = "<table class=\"part\"" + columns.values.style_attribute() + ">\n<caption>";
  append_text(html, part.title);
  if (part.number == 2) {
    html += "<span class=\"note\">";
    append_text(html, title_texts(model.language).t_note);
    html += "</span>";
  }
  html += "</caption>\n<colgroup><col style=\"width:" + std::to_string(labels) + "ch\">";
  if (model.variant_count() > 0) {
    html += "<col span=\"" + std::to_string(model.variant_count()) +
            "\" style=\"width:" + std::to_string(values) + "ch\">";
  }
  html += "</colgroup>\n";
  return html;
}

void append_listing_tables(std::string& html, const ReportModel& model) {
  const ListingTexts& texts = listing_texts(model.language);
  std::vector<ListingTable> tables;
  for (const ListedBlock& block : model.listed_blocks) {
    ListingTable table;
    table.caption = std::to_string(block.position) + ". ";
    append_name(table.caption, block.name);
    table.caption += ' ';
    append_text(table.caption, block.description);
    table.header = {texts.type, texts.name, texts.description};
    for (const ListedCategory& category : block.categories) {
      table.rows.push_back({std::to_string(category.type), category.name, category.description});
    }
    table.name_column = 1;
    tables.push_back(std::move(table));
  }
  if (!model.listed_matrices.empty()) {
    ListingTable table;
    table.caption = markup_from_latin1(texts.matrices);
    table.header = {texts.name, texts.description};
    for (const ListedMatrix& matrix : model.listed_matrices) {
      table.rows.push_back({matrix.name, matrix.description});
    }
    tables.push_back(std::move(table));
  }
  int width = 0;
  for (const ListingTable& table : tables) width = std::max(width, table.width());
  html += "<h2>";
  append_text(html, texts.blocks);
  html += "</h2>\n";
  for (const ListingTable& table : tables) append_listing_table(html, table, width);
}

}  // namespace tabvar
