#include "tabvar/export/docx_table.h"

#include <algorithm>
#include <charconv>

#include "tabvar/export/docx_package.h"

namespace tabvar {

namespace {

constexpr int kCellMargin = 85;  // twips left and right of a cell's text (the styles' table)
constexpr int kRightPadding = 20;

// Widths in the tables' 9 pt Times (an em is 180 twips), on the wide
// side so that texts fit: a digit or a small letter half an em (with a
// little to spare), a capital 0.7 em.
constexpr int kNarrowCharacter = 95;
constexpr int kWideCharacter = 130;

constexpr std::string_view kHeavyRule =
    "w:val=\"single\" w:sz=\"8\" w:space=\"0\" w:color=\"000000\"";
constexpr std::string_view kLightRule =
    "w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"";

// About how wide escaped UTF-8 text stands, in twips: an entity is one
// character, a letter beyond ASCII counts as a capital.
int text_width(std::string_view xml) {
  int twips = 0;
  bool in_entity = false;
  for (const char c : xml) {
    const auto byte = static_cast<unsigned char>(c);
    if (in_entity) {
      in_entity = c != ';';
      continue;
    }
    if ((byte & 0xC0) == 0x80) continue;  // continues a character
    const bool wide = (c >= 'A' && c <= 'Z') || byte >= 0x80;
    twips += wide ? kWideCharacter : kNarrowCharacter;
    in_entity = c == '&';
  }
  return twips;
}

// A decimal cell on either side of its stop, in twips: what stands
// before the decimal mark, and the mark with what follows it and the
// significance marks. A number without a decimal mark ends at the stop.
struct DecimalSides {
  int head = 0;
  int tail = 0;
};

DecimalSides decimal_sides(const DocxCell& cell, char mark) {
  const std::size_t at = std::min(cell.xml.find(mark), cell.xml.size());
  const std::string_view text = cell.xml;
  return {text_width(text.substr(0, at)), text_width(text.substr(at)) + text_width(cell.marks_xml)};
}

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

// A cell's paragraph names its style and adds only what differs from it:
// a number's style is that of its column's decimal stop. The cell is
// aligned at the bottom of its row where the row's label breaks into
// lines (`bottom`), so that its numbers stand level with the label's end.
void append_cell(std::string& out, const DocxCell& cell, int width, const DocxRow& row,
                 bool last_row, bool bottom, int tab) {
  out += "<w:tc><w:tcPr><w:tcW w:w=\"";
  append_int(out, width);
  out += "\" w:type=\"dxa\"/>";
  if (cell.span > 1) {
    out += "<w:gridSpan w:val=\"";
    append_int(out, cell.span);
    out += "\"/>";
  }
  const bool rule_below = (row.rule_below || cell.rule_below) && !last_row;
  if (row.rule_above || rule_below) {
    out += "<w:tcBorders>";
    if (row.rule_above) append_border(out, "w:top", kLightRule);
    if (rule_below) append_border(out, "w:bottom", kLightRule);
    out += "</w:tcBorders>";
  }
  if (bottom) out += "<w:vAlign w:val=\"bottom\"/>";
  out += "</w:tcPr><w:p><w:pPr><w:pStyle w:val=\"";
  if (cell.alignment == CellAlignment::decimal) {
    out += decimal_style_id(tab);
  } else {
    out += kCellStyle;
  }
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
  if (!cell.xml.empty()) append_run(out, cell.xml, cell.style);
  if (!cell.marks_xml.empty()) append_run(out, cell.marks_xml, cell.style);
  out += "</w:p></w:tc>";
}

// Widths of a label column and `values` value columns across `page`
// twips, when a value's text needs `value_twips`.
std::vector<int> label_and_value_widths(int values, int page, int value_twips) {
  constexpr int kNarrowValue = 900;        // "-0.0123**" in 9 pt, with its margins
  constexpr int kComfortableValue = 1200;  // some air between short numbers
  constexpr int kLeastLabel = 3400;        // some 38 characters
  constexpr int kMostLabel = 5000;
  values = std::max(values, 0);
  const int needed = value_twips + kNarrowCharacter + 2 * kCellMargin + kRightPadding;
  const int room = values > 0 ? (page - kLeastLabel) / values : 0;
  const int value = std::min(std::max(needed, kComfortableValue), std::max(room, kNarrowValue));
  const int label = std::clamp(page - values * value, kLeastLabel, kMostLabel);
  std::vector<int> widths(static_cast<std::size_t>(values) + 1, value);
  widths[0] = label;
  return widths;
}

}  // namespace

DocxCell number_cell(std::string_view text, std::string_view marks) {
  DocxCell cell;
  cell.xml = xml_text(text);
  cell.marks_xml = xml_text(marks);
  // Either mark: "[0.01, 0.15]" holds both.
  const auto points = std::count(text.begin(), text.end(), '.');
  const auto commas = std::count(text.begin(), text.end(), ',');
  const bool digit =
      std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  const bool one_number = digit && text.find(' ') == std::string_view::npos && points + commas <= 1;
  cell.alignment = one_number ? CellAlignment::decimal : CellAlignment::right;
  return cell;
}

DocxTable::DocxTable(std::vector<int> widths, DecimalMark mark)
    : widths_(std::move(widths)), mark_(mark == DecimalMark::comma ? ',' : '.') {}

DocxTable DocxTable::label_and_values(int values, int text_width, DecimalMark mark) {
  DocxTable table(std::vector<int>(static_cast<std::size_t>(std::max(values, 0)) + 1, 0), mark);
  table.fitted_width_ = text_width;
  return table;
}

std::vector<ColumnNeeds> DocxTable::column_needs() const {
  std::vector<ColumnNeeds> needs(widths_.size());
  for (const DocxRow& row : rows_) {
    std::size_t column = 0;
    for (const DocxCell& cell : row.cells) {
      if (column >= widths_.size()) break;
      if (cell.span <= 1) {
        ColumnNeeds& need = needs[column];
        if (cell.alignment == CellAlignment::decimal) {
          const DecimalSides sides = decimal_sides(cell, mark_);
          need.widest = std::max(need.widest, sides.head + sides.tail);
          need.head = std::max(need.head, sides.head);
          need.tail = std::max(need.tail, sides.tail);
        } else {
          need.widest = std::max(need.widest, text_width(cell.xml) + text_width(cell.marks_xml));
        }
      }
      column += static_cast<std::size_t>(std::max(cell.span, 1));
    }
  }
  return needs;
}

std::vector<int> DocxTable::column_widths(const std::vector<ColumnNeeds>& needs) const {
  if (fitted_width_ == 0) return widths_;
  int widest = 0;  // of the value columns: all of them alike
  for (std::size_t i = 1; i < needs.size(); ++i) widest = std::max(widest, needs[i].twips());
  return label_and_value_widths(static_cast<int>(widths_.size()) - 1, fitted_width_, widest);
}

// Each column's stop as far right as its longest tail allows, so that
// its numbers stand against the right edge.
std::vector<int> DocxTable::decimal_tab_positions(const std::vector<int>& widths,
                                                  const std::vector<ColumnNeeds>& needs) const {
  std::vector<int> tabs(widths.size());
  for (std::size_t i = 0; i < widths.size(); ++i) {
    tabs[i] = std::max(0, widths[i] - 2 * kCellMargin - needs[i].tail - kRightPadding);
  }
  return tabs;
}

void DocxTable::render_row(std::string& out, const DocxRow& row, bool last,
                           const std::vector<int>& widths, const std::vector<int>& tabs) const {
  out += "<w:tr><w:trPr><w:cantSplit/>";
  if (row.header) out += "<w:tblHeader/>";
  out += "</w:trPr>";
  // Only the first cell breaks into lines: the value columns are as wide
  // as their widest text, and a text across the row has the row's width.
  bool breaks = false;
  if (!row.cells.empty() && row.cells.front().span <= 1 && !widths.empty()) {
    const DocxCell& first = row.cells.front();
    breaks = first.indent + text_width(first.xml) + text_width(first.marks_xml) >
             widths.front() - 2 * kCellMargin;
  }
  std::size_t column = 0;
  for (const DocxCell& cell : row.cells) {
    if (column >= widths.size()) break;
    // A span past the last column is cut back to it.
    const std::size_t span =
        std::min(static_cast<std::size_t>(std::max(cell.span, 1)), widths.size() - column);
    int width = 0;
    for (std::size_t i = column; i < column + span; ++i) width += widths[i];
    if (span == static_cast<std::size_t>(cell.span)) {
      append_cell(out, cell, width, row, last, breaks, tabs[column]);
    } else {
      DocxCell cut = cell;
      cut.span = static_cast<int>(span);
      append_cell(out, cut, width, row, last, breaks, tabs[column]);
    }
    column += span;
  }
  for (; column < widths.size(); ++column) {
    append_cell(out, DocxCell{}, widths[column], row, last, breaks, tabs[column]);
  }
  out += "</w:tr>";
}

void DocxTable::render(DocxBody& body) const {
  if (widths_.empty()) return;
  std::string& out = body.xml;
  const std::vector<ColumnNeeds> needs = column_needs();
  const std::vector<int> widths = column_widths(needs);
  int total = 0;
  for (const int width : widths) total += width;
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
  for (const int width : widths) {
    out += "<w:gridCol w:w=\"";
    append_int(out, width);
    out += "\"/>";
  }
  out += "</w:tblGrid>";
  const std::vector<int> tabs = decimal_tab_positions(widths, needs);
  for (const DocxRow& row : rows_) {
    std::size_t column = 0;
    for (const DocxCell& cell : row.cells) {
      if (column >= tabs.size()) break;
      if (cell.alignment == CellAlignment::decimal) body.add_decimal_stop(tabs[column]);
      column += static_cast<std::size_t>(std::max(cell.span, 1));
    }
  }
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    render_row(out, rows_[r], r + 1 == rows_.size(), widths, tabs);
  }
  // A table with no row is not valid WordprocessingML.
  if (rows_.empty()) render_row(out, DocxRow{}, true, widths, tabs);
  out += "</w:tbl>";
}

}  // namespace tabvar
