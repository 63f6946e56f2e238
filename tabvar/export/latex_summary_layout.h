// How the LaTeX summary table is set: its font size, whether it is a float
// or breaks across pages (longtable), whether it turns the page.
//
// A fragment cannot know the page it goes on, so the choice is made for
// the smallest page it is meant for, article's defaults: a text block
// 345pt wide and 550pt high (A4 with 2.5 cm margins is larger both ways).
// The table's size is estimated from its own texts, generously:
//
// - width: the value columns (their numbers, centred words and titles,
//   in ems of the font), the space between columns, and a labels' column
//   at least 8 ems wide and as wide as the longest word of a label. The
//   first of these that fits across the page is taken: upright at the
//   size the table had as a float (\small up to three columns and forty
//   lines, else \footnotesize), \footnotesize, \scriptsize; turned
//   (550pt across) at \footnotesize, \scriptsize, \scriptsize with half
//   the space between columns, \tiny with a quarter of it;
// - height, upright: every line (a label broken into as many lines as
//   the labels' column needs), the rules, the notes under the table, the
//   caption and the title. Up to the page's height it stays a float (a
//   threeparttable); beyond, or turned, it is a longtable, whose head is
//   repeated on every page.
#pragma once

#include <cstdint>
#include <string_view>

#include "tabvar/model/summary_table.h"

namespace tabvar {

enum class LatexFontSize : std::uint8_t { small, footnotesize, scriptsize, tiny };

// "\small", "\footnotesize"...
std::string_view font_size_command(LatexFontSize size);

struct SummaryLayout {
  LatexFontSize size = LatexFontSize::small;
  int column_sep_pt = 4;   // \tabcolsep
  bool longtable = false;  // too tall for a float: breaks across pages
  bool landscape = false;  // too wide for an upright page
};

// What the table's texts do not tell: the value columns' width in ems
// (DecimalColumn::estimated_width, summed) and the texts above the table.
struct SummaryFrame {
  double values_ems = 0.0;
  std::string_view caption;  // ISO 8859-1; empty for none
  std::string_view title;
  // At \tiny, whose superscript marks are wider; 0: as values_ems.
  double tiny_values_ems = 0.0;
};

SummaryLayout summary_layout(const SummaryTable& summary, const SummaryFrame& frame);

// Height of the table in points as a float of the upright page, caption,
// title and notes included, at `layout`'s size: what summary_layout
// compares with the page's height.
double estimated_float_height(const SummaryTable& summary, const SummaryFrame& frame,
                              const SummaryLayout& layout);

}  // namespace tabvar
