// A Word table (w:tbl) built row by row: fixed column widths, the header
// rows repeated on every page, rules as in a paper (a heavier one above
// and below the table, light ones where a row asks), and numbers lined up
// on their decimal mark by a decimal tab stop per column.
//
// A number's paragraph names the style of its stop and has no tab
// character: LibreOffice
// aligns a table cell's text on its first decimal stop by itself, as Word
// does with decimal tabs in cells, and moves a text with a tab character
// in front of it past the stop (seen in its PDFs: numbers pushed right
// and broken over two lines).
//
// A cell's XML says only what its column and row do not: the widths are
// the table's grid alone (a fixed layout needs no width per cell), and a
// paragraph names its style and adds only what differs from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tabvar/export/docx_xml.h"
#include "tabvar/model/table_options.h"

namespace tabvar {

enum class CellAlignment : std::uint8_t { left, centre, right, decimal };

struct DocxCell {
  std::string xml;  // the text, escaped (xml_text)
  // Written right after the text, in the same paragraph: a number's
  // significance marks ("***"). Escaped.
  std::string marks_xml;
  CellAlignment alignment = CellAlignment::left;
  RunStyle style;
  int span = 1;             // columns the cell covers (w:gridSpan)
  int indent = 0;           // twips before the text
  bool rule_below = false;  // a light rule under this cell alone
};

struct DocxRowFormat {
  bool header = false;          // repeated at the top of each page; before any other row
  bool rule_above = false;      // a light rule over the whole row
  bool rule_below = false;      // a light rule under the whole row
  bool space_before = false;    // some space above, where the text report leaves a line
  bool keep_with_next = false;  // on the same page as the row below
};

struct DocxRow : DocxRowFormat {
  std::vector<DocxCell> cells;  // missing cells at the end are written empty
};

// Twips left and right of a cell's text: the margins of the styles'
// default table.
inline constexpr int kDocxCellMargin = 85;

// Room for a cell's XML when a body is reserved: a number's cell is
// about 85 bytes and its text, some rows add to each cell.
inline constexpr std::size_t kRoomPerCell = 120;

// A number's cell: decimal-aligned when `text` is one number (a digit, no
// blank, at most one decimal mark), right-aligned otherwise (an interval
// "[0.01, 0.15]", "LAM 2", "(fixed)"). Texts are ISO 8859-1.
DocxCell number_cell(std::string_view text, std::string_view marks = {});

// What the cells of a column need, in twips: the widest text of one
// column, and of its decimal cells the widest part before the stop and
// the widest after it.
struct ColumnNeeds {
  int widest = 0;
  int head = 0;
  int tail = 0;
  bool decimal = false;  // some cell of the column is on the decimal stop
  int twips() const { return head + tail > widest ? head + tail : widest; }
};

class DocxTable {
 public:
  // Columns of these widths, in twips; decimal cells line up on `mark`.
  DocxTable(std::vector<int> widths, DecimalMark mark);

  // A label column and `values` value columns within `text_width` twips,
  // their widths set when the table is rendered: the value columns as
  // wide as their widest text needs (a number's integer part and its
  // tail on either side of the decimal stop), as far as the label column
  // leaves room; the label column takes the rest, up to a limit.
  static DocxTable label_and_values(int values, int text_width, DecimalMark mark);

  // Room for about `rows` rows, so that a large table's cells are not
  // moved as they grow.
  void reserve(std::size_t rows);

  // The row is measured and its texts kept; `row` itself is not.
  void add_row(const DocxRow& row);
  // The same a cell at a time: a row begun, then its cells in order
  // (missing cells at the end are written empty, cells past the last
  // column dropped). add_number is number_cell(text, marks) added without
  // a DocxCell made, for the many cells of the numbers.
  void start_row(const DocxRowFormat& format);
  void add_cell(const DocxCell& cell);
  void add_number(std::string_view text, std::string_view marks = {});
  // The table's XML appended to the body, its decimal stops added to it.
  void render(DocxBody& body) const;

 private:
  // A cell as kept until the table is rendered: its texts in `texts_`,
  // its span cut back to the table's columns, its width measured.
  struct StoredCell {
    std::uint32_t text_at = 0;  // the text, then the marks
    std::uint32_t text_size = 0;
    std::uint32_t marks_size = 0;
    int indent = 0;
    int head = 0;  // twips: a decimal cell's part before its stop, another's whole text
    int tail = 0;  // a decimal cell's mark, what follows it and the marks
    std::uint16_t span = 1;
    CellAlignment alignment = CellAlignment::left;
    RunStyle style;
    bool rule_below = false;
  };
  struct StoredRow : DocxRowFormat {
    std::uint32_t first_cell = 0;
    std::uint32_t cell_count = 0;
    std::uint32_t columns = 0;  // the columns its cells cover
  };
  struct Layout;

  std::vector<ColumnNeeds> column_needs() const;
  std::vector<int> column_widths(const std::vector<ColumnNeeds>& needs) const;
  std::vector<int> decimal_tab_positions(const std::vector<int>& widths,
                                         const std::vector<ColumnNeeds>& needs) const;
  bool label_breaks(const StoredRow& row, const std::vector<int>& widths) const;
  void render_row(std::string& out, const StoredRow& row, bool last, Layout& layout) const;
  void render_cell(std::string& out, const StoredCell& cell, std::size_t column,
                   const StoredRow& row, bool last, bool bottom, const Layout& layout) const;
  void add_stored(StoredCell cell);
  std::string_view text(const StoredCell& cell) const;
  std::string_view marks(const StoredCell& cell) const;

  std::vector<int> widths_;
  int fitted_width_ = 0;  // label_and_values: the width to fit; 0 for fixed widths
  char mark_;
  std::string texts_;
  std::vector<StoredCell> cells_;
  std::vector<StoredRow> rows_;
};

}  // namespace tabvar
