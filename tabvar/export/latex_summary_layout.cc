#include "tabvar/export/latex_summary_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tabvar/export/latex_columns.h"

namespace tabvar {

namespace {

// article's default text block (letter paper, 10pt), the smallest page
// the fragment is meant for.
constexpr double kPageWidthPt = 345.0;
constexpr double kPageHeightPt = 550.0;

constexpr double kMinLabelEms = 8.0;
constexpr int kMaxSmallColumns = 3;  // \small up to this; \footnotesize beyond
constexpr int kMaxSmallLines = 40;   // ... and up to this many lines
constexpr int kNarrowSepPt = 2;      // \tabcolsep of the tight layouts
constexpr int kNarrowestSepPt = 1;   // ... and of the tightest

// booktabs' rules with the space around them, generously.
constexpr double kRulePt = 6.0;
// The caption's and the title's own space, at the text's size.
constexpr double kCaptionSkipPt = 10.0;
constexpr double kTitleSkipPt = 6.0;
constexpr double kTextEmPt = 10.0;
constexpr double kTextLinePt = 12.0;
// The notes: \footnotesize, and the list's space above them.
constexpr double kNoteEmPt = 8.5;
constexpr double kNoteLinePt = 9.5;
constexpr double kNotesSkipPt = 6.0;

// The em of the smaller sizes' fonts is wider than their size (Computer
// Modern and Latin Modern draw small sizes wider to keep them legible).
struct SizeMetrics {
  double em;    // the font's em (quad), pt
  double line;  // \baselineskip, pt
};

SizeMetrics metrics(LatexFontSize size) {
  switch (size) {
    case LatexFontSize::small:
      return {9.26, 11.0};
    case LatexFontSize::footnotesize:
      return {8.5, 9.5};
    case LatexFontSize::scriptsize:
      return {8.17, 8.0};
    case LatexFontSize::tiny:
      return {6.94, 6.0};
  }
  return {10.0, 12.0};
}

// The widest blank-free run of a text, in ems.
double longest_word_ems(std::string_view latin1) {
  double widest = 0.0;
  std::size_t start = 0;
  while (start < latin1.size()) {
    std::size_t end = latin1.find(' ', start);
    if (end == std::string_view::npos) end = latin1.size();
    widest = std::max(widest, estimated_text_width(latin1.substr(start, end - start)));
    start = end + 1;
  }
  return widest;
}

// Lines a text takes in a column `width_pt` wide at `em_pt`.
int lines_of(std::string_view latin1, double em_pt, double width_pt) {
  if (width_pt <= 0.0) return 1;
  const double lines = std::ceil(estimated_text_width(latin1) * em_pt / width_pt);
  return std::max(1, static_cast<int>(lines));
}

bool has_statistic_line(const SummaryRow& row, const SummaryTable& summary) {
  return std::any_of(row.estimates.begin(), row.estimates.end(),
                     [&summary](const SummaryEstimate& estimate) {
                       return !estimate_texts(estimate, summary).statistic.empty();
                     });
}

// Lines of the table, one a row, labels unbroken.
int line_count(const SummaryTable& summary) {
  int lines = 1 + (summary.groups.empty() ? 0 : 1) + static_cast<int>(summary.footer.size());
  const int per_row = summary.statistic == Statistic::none ? 1 : 2;
  for (const SummarySection& section : summary.sections) {
    lines += (section.title.empty() ? 0 : 1) + per_row * static_cast<int>(section.rows.size());
  }
  return lines;
}

double label_column_pt(const SummaryFrame& frame, const SummaryLayout& layout, int columns,
                       double page_pt) {
  const double values_ems = layout.size == LatexFontSize::tiny && frame.tiny_values_ems > 0.0
                                ? frame.tiny_values_ems
                                : frame.values_ems;
  return page_pt - values_ems * metrics(layout.size).em - 2.0 * columns * layout.column_sep_pt;
}

bool fits_across(const SummaryTable& summary, const SummaryFrame& frame,
                 const SummaryLayout& layout) {
  const double page_pt = layout.landscape ? kPageHeightPt : kPageWidthPt;
  const double em = metrics(layout.size).em;
  double widest_word = kMinLabelEms;
  double widest_title = 0.0;
  for (const SummarySection& section : summary.sections) {
    widest_title = std::max(widest_title, estimated_text_width(section.title));
    for (const SummaryRow& row : section.rows) {
      widest_word = std::max(widest_word, longest_word_ems(row.label));
    }
  }
  for (const SummaryFooterRow& row : summary.footer) {
    widest_word = std::max(widest_word, longest_word_ems(row.label));
  }
  return label_column_pt(frame, layout, summary.column_count(), page_pt) >= widest_word * em &&
         widest_title * em <= page_pt;
}

}  // namespace

std::string_view font_size_command(LatexFontSize size) {
  switch (size) {
    case LatexFontSize::small:
      return "\\small";
    case LatexFontSize::footnotesize:
      return "\\footnotesize";
    case LatexFontSize::scriptsize:
      return "\\scriptsize";
    case LatexFontSize::tiny:
      return "\\tiny";
  }
  return "\\footnotesize";
}

double estimated_float_height(const SummaryTable& summary, const SummaryFrame& frame,
                              const SummaryLayout& layout) {
  const SizeMetrics size = metrics(layout.size);
  const double label_pt = label_column_pt(frame, layout, summary.column_count(), kPageWidthPt);
  const auto label_lines = [&](std::string_view label) {
    return lines_of(label, size.em, label_pt);
  };
  int lines = 1 + (summary.groups.empty() ? 0 : 1);
  int rules = summary.groups.empty() ? 3 : 4;
  for (const SummarySection& section : summary.sections) {
    if (!section.title.empty()) ++lines;
    for (const SummaryRow& row : section.rows) {
      lines += label_lines(row.label) + (has_statistic_line(row, summary) ? 1 : 0);
    }
  }
  if (!summary.footer.empty()) ++rules;
  for (const SummaryFooterRow& row : summary.footer) lines += label_lines(row.label);
  double height = lines * size.line + rules * kRulePt;
  if (!summary.notes.empty()) height += kNotesSkipPt;
  for (const std::string& note : summary.notes) {
    height += lines_of(note, kNoteEmPt, kPageWidthPt) * kNoteLinePt;
  }
  if (!frame.caption.empty()) {
    // "Table 12: " before it.
    const double ems = estimated_text_width(frame.caption) + 5.0;
    height += kCaptionSkipPt + std::ceil(ems * kTextEmPt / kPageWidthPt) * kTextLinePt;
  }
  if (!frame.title.empty()) {
    height += kTitleSkipPt + lines_of(frame.title, kTextEmPt, kPageWidthPt) * kTextLinePt;
  }
  return height;
}

SummaryLayout summary_layout(const SummaryTable& summary, const SummaryFrame& frame) {
  const bool small_table =
      summary.column_count() <= kMaxSmallColumns && line_count(summary) <= kMaxSmallLines;
  using Size = LatexFontSize;
  const std::array<SummaryLayout, 7> candidates = {{
      {small_table ? Size::small : Size::footnotesize, 4, false, false},
      {Size::footnotesize, 4, false, false},
      {Size::scriptsize, 4, false, false},
      {Size::footnotesize, 4, true, true},
      {Size::scriptsize, 4, true, true},
      {Size::scriptsize, kNarrowSepPt, true, true},
      {Size::tiny, kNarrowestSepPt, true, true},
  }};
  for (SummaryLayout layout : candidates) {
    if (!fits_across(summary, frame, layout)) continue;
    if (!layout.landscape) {
      layout.longtable = estimated_float_height(summary, frame, layout) > kPageHeightPt;
    }
    return layout;
  }
  return candidates.back();
}

}  // namespace tabvar
