// Value cells of the HTML tables, lined up on the decimal mark. A number
// is cut in two: the lead (opening bracket, sign, integer digits) stays in
// the cell; the rest (the mark, the decimals, an exponent, then the tail:
// a closing bracket, the significance marks, the second number of an
// interval) goes into a box as wide as the table's widest such rest:
//
//   "-12.345"        -12<span class="f">.345</span>
//   "(3.14)"         (3<span class="f">.14)</span>
//   "0.0832" "***"   0<span class="f">.0832<sup>***</sup></span>
//   "120"            120<span class="f"></span>
//
// The box is left-aligned with the width every cell of the table shares
// (--f, in ch) and the cell is right-aligned, so the decimal marks of a
// column stand at one x whatever follows them, and an integer ends where
// the marks stand. Words ("Fixed", "LAM 3", "(fixed)") are not numbers:
// each is centred in a box as wide as the longest lead and the box
// together (--l plus --f), over the numbers of its column:
//
//   "(fixed)"        <span class="w">(fixed)</span>
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tabvar/model/report_model.h"
#include "tabvar/model/table_options.h"

namespace tabvar {

struct NumberParts {
  std::string_view lead;
  std::string_view fraction;
  std::string_view tail;
};

// The parts of an ASCII number text written with `mark`; nothing for a
// text that does not start as a number (NaN and Inf do).
std::optional<NumberParts> split_number(std::string_view text, DecimalMark mark);

// A cell text as the HTML tables take it: cut once where it is a number,
// then counted and written from the same parts.
struct CellText {
  std::string_view text;
  std::optional<NumberParts> parts;

  CellText(std::string_view cell_text, DecimalMark mark)
      : text(cell_text), parts(split_number(cell_text, mark)) {}
};

// What the boxes of a table must hold, in tenths of ch (a character
// counts 10, a significance mark 6: a star in a superscript takes some
// 0.6ch), and the widest cell's text: the table's alignment and its
// columns' width.
struct NumberColumns {
  int lead = 0;
  int rest = 0;   // what the box holds: the fraction, the tail, the marks
  int words = 0;  // the widest text that is not a number

  // Counts an ISO 8859-1 cell text, with `marks` appended to its tail.
  void add(const CellText& cell, std::size_t marks = 0);
  // The widest a value cell's content can be, in whole ch.
  int value_width() const;
  // ` style="--l:3ch;--f:6.2ch"`: the widths of the longest lead and of
  // the box, for the table's start tag.
  std::string style_attribute() const;
};

// Appends the content of a cell holding the ISO 8859-1 `text`: a number
// cut at its mark, with `marks` ("***") in a <sup> at the end of its box;
// any other text as a word, escaped UTF-8.
void append_aligned(std::string& out, const CellText& cell, std::string_view marks = {});

// Appends the <td> of a full-table cell in the paper rounding of `style`
// (paper_cell_text), empty when absent, and counts its text in `columns`.
void append_value_cell(std::string& out, const ModelCell& cell, CellLayout layout,
                       Language language, const NumberStyle& style, NumberColumns& columns);

}  // namespace tabvar
