// Columns of numbers aligned on their decimal mark with dcolumn (part of
// every LaTeX installation): `D{.}{.}{3.5}` sets the digits before the
// mark in a box three digits wide and those after it in one five digits
// wide, so that the marks of a column line up. The widths are counted
// from the texts the column will hold, in digit widths: a minus sign
// counts for two, a superscript star for one, so that no box is too
// narrow (an overfull box) and none much too wide.
//
// Numbers of different kinds in one column (counts, a log-likelihood, a
// coefficient in exponent form) can need a much wider box before the mark
// than after it: past three digit widths more than its widest number, the
// column is right-aligned instead.
//
// A cell that is not a number (a word, an interval, a header) spans its
// column with \multicolumn{1}{c}{...} instead, centred over the numbers.
#pragma once

#include <string>
#include <string_view>

#include "tabvar/model/table_options.h"

namespace tabvar {

// The decimal mark as a number text has it: '.' or ','.
char mark_character(DecimalMark mark);

class DecimalColumn {
 public:
  // `star_tenths`: a superscript star's width in tenths of a digit; at
  // \tiny, whose superscripts are no smaller than its text, 12.
  explicit DecimalColumn(DecimalMark mark, int star_tenths = 8)
      : mark_(mark_character(mark)), star_tenths_(star_tenths) {}

  // Counts a number text that goes into the column, with the marks
  // ("***") set as a superscript after it.
  void add_number(std::string_view plain, std::size_t marks = 0);
  // Counts a text set across the column (\multicolumn), in ems.
  void add_spanning_width(double ems);

  // "D{.}{.}{3.5}", "D{,}{{,}}{2.4}": the mark read bare, written as an
  // ordinary symbol (math mode spaces a comma as punctuation); "r" when
  // the column is right-aligned.
  std::string column_type() const;

  // About how wide the column is, in ems of its font, without the space
  // between columns.
  double estimated_width() const;

  // Appends a number text as the column's cell: math material, the marks
  // as a superscript, between dollars in a right-aligned column. Empty
  // text appends nothing. Call it once every number has been added.
  void append_cell(std::string& out, std::string_view plain, std::size_t marks = 0) const;

 private:
  char mark_;
  int star_tenths_;
  int before_ = 0;  // tenths of a digit width
  int after_ = 0;
  int widest_ = 0;         // a whole number, its mark counted as a digit
  double spanning_ = 0.0;  // ems

  int digits_before() const { return (before_ + 9) / 10; }
  int digits_after() const { return (after_ + 9) / 10; }
  bool aligned() const;
};

// A text set across a column: "\multicolumn{1}{c}{TEXT}".
std::string centred_cell(const std::string& latex);

// About how wide a text is in ems of Computer Modern or Latin Modern:
// generous, so that a column counted from it is not too narrow.
double estimated_text_width(std::string_view latin1);

}  // namespace tabvar
