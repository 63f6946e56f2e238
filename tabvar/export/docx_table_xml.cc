// A DocxTable written as WordprocessingML: the table's properties and
// grid, then its rows, each cell saying only what its column and row do
// not.
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "tabvar/export/docx_package.h"
#include "tabvar/export/docx_table.h"

namespace tabvar {

namespace {

constexpr std::string_view kHeavyRule =
    "w:val=\"single\" w:sz=\"8\" w:space=\"0\" w:color=\"000000\"";
constexpr std::string_view kLightRule =
    "w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"";

void append_int(std::string& out, int value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

void append_twips(std::string& out, std::string_view element, int twips) {
  out += '<';
  out += element;
  out += " w:w=\"";
  append_int(out, twips);
  out += "\" w:type=\"dxa\"/>";
}

void append_border(std::string& out, std::string_view side, std::string_view rule) {
  out += '<';
  out += side;
  out += ' ';
  out += rule;
  out += "/>";
}

}  // namespace

// What the rows share while the table is written: the columns' widths
// and styles, and, remade for each row, the XML of a number's cell up to
// its text, one per decimal style.
struct DocxTable::Layout {
  std::vector<int> widths;
  std::vector<std::string> decimal_styles;  // the table's, each once
  std::vector<std::size_t> column_style;    // per column: its entry in decimal_styles
  std::vector<std::string> number_starts;   // per entry of decimal_styles, for the row
};

// A cell's paragraph names its style and adds only what differs from it.
void DocxTable::render_cell(std::string& out, const StoredCell& cell, std::size_t column,
                            const StoredRow& row, bool last, bool bottom,
                            const Layout& layout) const {
  out += "<w:tc>";
  const bool rule_below = (row.rule_below || cell.rule_below) && !last;
  if (cell.span > 1 || row.rule_above || rule_below || bottom) {
    out += "<w:tcPr>";
    if (cell.span > 1) {
      out += "<w:gridSpan w:val=\"";
      append_int(out, cell.span);
      out += "\"/>";
    }
    if (row.rule_above || rule_below) {
      out += "<w:tcBorders>";
      if (row.rule_above) append_border(out, "w:top", kLightRule);
      if (rule_below) append_border(out, "w:bottom", kLightRule);
      out += "</w:tcBorders>";
    }
    if (bottom) out += "<w:vAlign w:val=\"bottom\"/>";
    out += "</w:tcPr>";
  }
  out += "<w:p><w:pPr><w:pStyle w:val=\"";
  out += cell.alignment == CellAlignment::decimal
             ? std::string_view(layout.decimal_styles[layout.column_style[column]])
             : kCellStyle;
  out += "\"/>";
  if (row.keep_with_next) out += "<w:keepNext/>";
  if (row.space_before) out += "<w:spacing w:before=\"100\"/>";
  if (cell.indent > 0) {
    out += "<w:ind w:left=\"";
    append_int(out, cell.indent);
    out += "\"/>";
  }
  if (cell.alignment == CellAlignment::right) out += "<w:jc w:val=\"right\"/>";
  if (cell.alignment == CellAlignment::centre) out += "<w:jc w:val=\"center\"/>";
  out += "</w:pPr>";
  if (cell.text_size > 0) append_run(out, text(cell), cell.style);
  if (cell.marks_size > 0) append_run(out, marks(cell), cell.style);
  out += "</w:p></w:tc>";
}

// A row's cells stand at its bottom where its label breaks into lines, so
// that its numbers stand level with the label's end. Only the label
// breaks: the value columns are as wide as their widest text, and a text
// across the row has the row's width.
bool DocxTable::label_breaks(const StoredRow& row, const std::vector<int>& widths) const {
  if (row.cell_count == 0) return false;
  const StoredCell& label = cells_[row.first_cell];
  return label.span == 1 &&
         label.indent + label.head + label.tail > widths.front() - 2 * kDocxCellMargin;
}

void DocxTable::render_row(std::string& out, const StoredRow& row, bool last,
                           Layout& layout) const {
  out += row.header ? "<w:tr><w:trPr><w:cantSplit/><w:tblHeader/></w:trPr>"
                    : "<w:tr><w:trPr><w:cantSplit/></w:trPr>";
  const bool bottom = label_breaks(row, layout.widths);
  const bool rules = row.rule_above || (row.rule_below && !last);
  // Most cells are a plain number (no span, rule, indent or style of its
  // own): their XML up to the text is the same for every column of a stop.
  if (!rules) {
    for (std::size_t i = 0; i < layout.decimal_styles.size(); ++i) {
      std::string& start = layout.number_starts[i];
      start.assign(bottom ? "<w:tc><w:tcPr><w:vAlign w:val=\"bottom\"/></w:tcPr>" : "<w:tc>");
      start += "<w:p><w:pPr><w:pStyle w:val=\"";
      start += layout.decimal_styles[i];
      start += "\"/>";
      if (row.keep_with_next) start += "<w:keepNext/>";
      if (row.space_before) start += "<w:spacing w:before=\"100\"/>";
      start += "</w:pPr><w:r><w:t>";
    }
  }
  std::size_t column = 0;
  for (std::uint32_t i = 0; i < row.cell_count; ++i) {
    const StoredCell& cell = cells_[row.first_cell + i];
    const bool plain_number = !rules && cell.alignment == CellAlignment::decimal &&
                              cell.span == 1 && cell.indent == 0 && !cell.rule_below &&
                              !cell.style.bold && !cell.style.italic;
    if (plain_number) {
      // One number, so no blank to keep.
      out += layout.number_starts[layout.column_style[column]];
      out += text(cell);
      if (cell.marks_size > 0) {
        out += "</w:t></w:r><w:r><w:t>";
        out += marks(cell);
      }
      out += "</w:t></w:r></w:p></w:tc>";
    } else {
      render_cell(out, cell, column, row, last, bottom, layout);
    }
    column += cell.span;
  }
  for (; column < layout.widths.size(); ++column) {
    render_cell(out, StoredCell{}, column, row, last, bottom, layout);
  }
  out += "</w:tr>";
}

void DocxTable::render(DocxBody& body) const {
  if (widths_.empty()) return;
  std::string& out = body.xml;
  const std::vector<ColumnNeeds> needs = column_needs();
  Layout layout;
  layout.widths = column_widths(needs);
  int total = 0;
  for (const int width : layout.widths) total += width;
  out += "<w:tbl><w:tblPr>";
  append_twips(out, "w:tblW", total);
  out += "<w:tblBorders>";
  append_border(out, "w:top", kHeavyRule);
  out += "<w:left w:val=\"nil\"/>";
  append_border(out, "w:bottom", kHeavyRule);
  out +=
      "<w:right w:val=\"nil\"/><w:insideH w:val=\"nil\"/><w:insideV w:val=\"nil\"/>"
      "</w:tblBorders><w:tblLayout w:type=\"fixed\"/>"
      "<w:tblLook w:val=\"0000\" w:firstRow=\"0\" w:lastRow=\"0\" w:firstColumn=\"0\" "
      "w:lastColumn=\"0\" w:noHBand=\"1\" w:noVBand=\"1\"/></w:tblPr><w:tblGrid>";
  for (const int width : layout.widths) {
    out += "<w:gridCol w:w=\"";
    append_int(out, width);
    out += "\"/>";
  }
  out += "</w:tblGrid>";
  const std::vector<int> tabs = decimal_tab_positions(layout.widths, needs);
  std::vector<int> stops;  // the table's, each once, in the order of their first column
  for (std::size_t column = 0; column < tabs.size(); ++column) {
    const auto at = std::find(stops.begin(), stops.end(), tabs[column]);
    layout.column_style.push_back(static_cast<std::size_t>(at - stops.begin()));
    if (at == stops.end()) {
      stops.push_back(tabs[column]);
      layout.decimal_styles.push_back(decimal_style_id(tabs[column]));
    }
    if (needs[column].decimal) body.add_decimal_stop(tabs[column]);
  }
  layout.number_starts.resize(stops.size());
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    render_row(out, rows_[r], r + 1 == rows_.size(), layout);
  }
  // A table with no row is not valid WordprocessingML.
  if (rows_.empty()) render_row(out, StoredRow{}, true, layout);
  out += "</w:tbl>";
}

}  // namespace tabvar
