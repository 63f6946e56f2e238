/*
 * Collects a table's cells before any XML is written: each cell's texts are appended to one shared
 * string, and a compact StoredCell keeps their offsets, span, alignment and measured twips.
 * start_row opens a StoredRow, and the cells added after it follow contiguously in cells_, so
 * add_cell and add_number need a start_row first. At render time, column_needs scans every row for
 * each column's widest text and its widest parts around the decimal stop. column_widths turns
 * those needs into widths for label_and_values tables, and decimal_tab_positions places each
 * column's stop. add_number classifies and measures a number in one pass, and hands texts that XML
 * would escape to number_cell.
 */
#include "tabvar/export/docx_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "tabvar/export/docx_text_width.h"

namespace tabvar {

namespace {

// Twips kept clear at a value column's right edge, both when sizing the column and when placing
// its stop.
constexpr int kRightPadding = 20;

// What number_cell asks of a text's characters, a bit each.
constexpr unsigned kDigit = 1;
constexpr unsigned kBlank = 2;
constexpr unsigned kDecimalMark = 4;  // either: "[0.01, 0.15]" holds both
constexpr unsigned kEscaped = 8;      // not itself in XML (xml_text)
// Built at compile time so that add_number classifies a byte with one lookup. A byte may carry
// several bits at once.
constexpr std::array<std::uint8_t, 256> kCharKinds = [] {
  std::array<std::uint8_t, 256> kinds{};
  for (std::size_t byte = 0; byte < kinds.size(); ++byte) {
    unsigned kind = is_plain_xml(static_cast<char>(byte)) ? 0 : kEscaped;
    if (byte >= '0' && byte <= '9') kind |= kDigit;
    if (byte == ' ') kind |= kBlank;
    if (byte == '.' || byte == ',') kind |= kDecimalMark;
    kinds[byte] = static_cast<std::uint8_t>(kind);
  }
  return kinds;
}();

// Widths of a label column and `values` value columns across `page`
// twips, when a value's text needs `value_twips`.
std::vector<int> label_and_value_widths(int values, int page, int value_twips) {
  constexpr int kNarrowValue = 900;        // "-0.0123**" in 9 pt, with its margins
  constexpr int kComfortableValue = 1200;  // some air between short numbers
  constexpr int kLeastLabel = 3400;        // some 38 characters
  constexpr int kMostLabel = 5000;
  values = std::max(values, 0);
  // The value text plus one narrow character, both cell margins and the padding.
  const int needed = value_twips + kNarrowCharacter + 2 * kDocxCellMargin + kRightPadding;
  const int room = values > 0 ? (page - kLeastLabel) / values : 0;
  // Example: needed 1000, page 9000, 4 values: room = (9000-3400)/4 = 1400, value = min(1200,
  // 1400) = 1200, label = clamp(9000-4800, 3400, 5000) = 4200. A value never drops below
  // kNarrowValue, even where the columns then pass the page.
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
  // Either mark counts: "[0.01, 0.15]" holds both.
  int decimal_marks = 0;
  bool digit = false;
  bool blank = false;
  for (const char c : text) {
    // Each comparison adds 0 or 1.
    decimal_marks += c == '.' || c == ',';
    digit = digit || (c >= '0' && c <= '9');
    blank = blank || c == ' ';
  }
  const bool one_number = digit && !blank && decimal_marks <= 1;
  cell.alignment = one_number ? CellAlignment::decimal : CellAlignment::right;
  return cell;
}

DocxTable::DocxTable(std::vector<int> widths, DecimalMark mark)
    : widths_(std::move(widths)), mark_(mark == DecimalMark::comma ? ',' : '.') {}

DocxTable DocxTable::label_and_values(int values, int text_width, DecimalMark mark) {
  // All widths stay 0 until render. A nonzero fitted_width_ is what makes column_widths compute
  // them.
  DocxTable table(std::vector<int>(static_cast<std::size_t>(std::max(values, 0)) + 1, 0), mark);
  table.fitted_width_ = text_width;
  return table;
}

void DocxTable::reserve(std::size_t rows) {
  constexpr std::size_t kTextBytes = 8;  // a number's, about
  rows_.reserve(rows);
  // Sized as though every row fills every column.
  cells_.reserve(rows * widths_.size());
  texts_.reserve(rows * widths_.size() * kTextBytes);
}

void DocxTable::add_row(const DocxRow& row) {
  start_row(row);
  for (const DocxCell& cell : row.cells) add_cell(cell);
}

void DocxTable::start_row(const DocxRowFormat& format) {
  StoredRow row;
  // Only the format part is copied; the cell bookkeeping starts at zero.
  static_cast<DocxRowFormat&>(row) = format;
  // A row's cells are contiguous because add_stored always appends to the last row.
  row.first_cell = static_cast<std::uint32_t>(cells_.size());
  rows_.push_back(row);
}

void DocxTable::add_stored(StoredCell cell) {
  // Needs a row begun by start_row; rows_ must not be empty.
  StoredRow& row = rows_.back();
  if (row.columns >= widths_.size()) return;
  // A span past the last column is cut back to it.
  cell.span =
      static_cast<std::uint16_t>(std::min<std::size_t>(cell.span, widths_.size() - row.columns));
  row.columns += cell.span;
  ++row.cell_count;
  cells_.push_back(cell);
}

void DocxTable::add_cell(const DocxCell& cell) {
  StoredCell kept;
  kept.text_at = static_cast<std::uint32_t>(texts_.size());
  kept.text_size = static_cast<std::uint32_t>(cell.xml.size());
  kept.marks_size = static_cast<std::uint32_t>(cell.marks_xml.size());
  kept.indent = cell.indent;
  // Kept within 1..65535 so that it fits the 16-bit field.
  kept.span = static_cast<std::uint16_t>(std::clamp(cell.span, 1, 0xFFFF));
  kept.alignment = cell.alignment;
  kept.style = cell.style;
  kept.rule_below = cell.rule_below;
  if (cell.alignment == CellAlignment::decimal) {
    // With no mark, find gives npos and `at` becomes the size. The whole text is then the head,
    // and the tail holds only the marks.
    const std::size_t at = std::min(cell.xml.find(mark_), cell.xml.size());
    const std::string_view xml = cell.xml;
    kept.head = docx_text_width(xml.substr(0, at));
    kept.tail = docx_text_width(xml.substr(at)) + docx_text_width(cell.marks_xml);
  } else {
    kept.head = docx_text_width(cell.xml) + docx_text_width(cell.marks_xml);
  }
  texts_ += cell.xml;
  texts_ += cell.marks_xml;
  add_stored(kept);
}

// The marks only matter for escaping and width; they never change the alignment.
void DocxTable::add_number(std::string_view text, std::string_view marks) {
  // One pass over the text decides what number_cell does and measures it;
  // a text that XML escapes, or with bytes beyond ASCII, takes number_cell.
  unsigned kinds = 0;
  int decimal_marks = 0;
  int head = -1;  // twips before the table's decimal mark
  int twips = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    kinds |= kCharKinds[byte];
    decimal_marks += (kCharKinds[byte] & kDecimalMark) != 0;
    // Only the table's own mark sets the head. With mark '.', "-0,12" is still decimal (one mark),
    // but its head is the whole text, as in add_cell.
    if (c == mark_ && head < 0) head = twips;
    twips += kByteTwips[byte];
  }
  if (head < 0) head = twips;
  int marks_twips = 0;
  for (const char c : marks) {
    const auto byte = static_cast<unsigned char>(c);
    kinds |= kCharKinds[byte] & kEscaped;
    marks_twips += kByteTwips[byte];
  }
  // number_cell escapes the text, and add_cell then measures the escaped XML.
  if ((kinds & kEscaped) != 0) {
    add_cell(number_cell(text, marks));
    return;
  }
  StoredCell kept;
  kept.text_at = static_cast<std::uint32_t>(texts_.size());
  kept.text_size = static_cast<std::uint32_t>(text.size());
  kept.marks_size = static_cast<std::uint32_t>(marks.size());
  // The same test as number_cell's: a digit, no blank, at most one mark of either kind.
  if ((kinds & kDigit) != 0 && (kinds & kBlank) == 0 && decimal_marks <= 1) {
    kept.alignment = CellAlignment::decimal;
    kept.head = head;
    kept.tail = twips - head + marks_twips;
  } else {
    kept.alignment = CellAlignment::right;
    kept.head = twips + marks_twips;
  }
  // Stored as given: no byte of it needs escaping.
  texts_ += text;
  texts_ += marks;
  add_stored(kept);
}

std::string_view DocxTable::text(const StoredCell& cell) const {
  // texts_ only grows, so the offsets a cell keeps stay valid.
  return std::string_view(texts_).substr(cell.text_at, cell.text_size);
}

std::string_view DocxTable::marks(const StoredCell& cell) const {
  return std::string_view(texts_).substr(cell.text_at + cell.text_size, cell.marks_size);
}

std::vector<ColumnNeeds> DocxTable::column_needs() const {
  std::vector<ColumnNeeds> needs(widths_.size());
  for (const StoredRow& row : rows_) {
    std::size_t column = 0;
    for (std::uint32_t i = 0; i < row.cell_count; ++i) {
      const StoredCell& cell = cells_[row.first_cell + i];
      // Spans never cover more than the table's columns (add_stored), so `column` stays in range.
      ColumnNeeds& need = needs[column];
      // A decimal cell across columns names its first column's stop.
      need.decimal = need.decimal || cell.alignment == CellAlignment::decimal;
      // A spanning cell sets no width, so a wide title over several columns cannot widen one of
      // them.
      if (cell.span == 1) {
        if (cell.alignment == CellAlignment::decimal) {
          need.widest = std::max(need.widest, cell.head + cell.tail);
          need.head = std::max(need.head, cell.head);
          need.tail = std::max(need.tail, cell.tail);
        } else {
          need.widest = std::max(need.widest, cell.head);
        }
      }
      column += cell.span;
    }
  }
  return needs;
}

std::vector<int> DocxTable::column_widths(const std::vector<ColumnNeeds>& needs) const {
  // Fixed widths are returned as constructed.
  if (fitted_width_ == 0) return widths_;
  int widest = 0;  // of the value columns: all of them alike
  // Column 0 is the label. All value columns get the width of the neediest one.
  for (std::size_t i = 1; i < needs.size(); ++i) widest = std::max(widest, needs[i].twips());
  return label_and_value_widths(static_cast<int>(widths_.size()) - 1, fitted_width_, widest);
}

// Each column's stop as far right as its longest tail allows, so that
// its numbers stand against the right edge.
std::vector<int> DocxTable::decimal_tab_positions(const std::vector<int>& widths,
                                                  const std::vector<ColumnNeeds>& needs) const {
  std::vector<int> tabs(widths.size());
  for (std::size_t i = 0; i < widths.size(); ++i) {
    // Example: width 1200, tail 300: 1200 - 170 - 300 - 20 = 710 twips from the cell's left edge.
    // A negative result becomes 0.
    tabs[i] = std::max(0, widths[i] - 2 * kDocxCellMargin - needs[i].tail - kRightPadding);
  }
  return tabs;
}

}  // namespace tabvar
