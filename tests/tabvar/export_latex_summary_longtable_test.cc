// The LaTeX summary table too tall for a float or too wide for an upright
// page: a longtable, flush left, whose first head holds the caption, the
// label and the title, whose next heads repeat the column titles under a
// "(continued)" line, whose last foot holds the notes; a value row kept
// with its statistic; on turned pages (pdflscape) when too wide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tabvar/export/export.h"
#include "tabvar/model/summary_table.h"

namespace tabvar {
namespace {

std::string lines(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts) out += text + "\n";
  return out;
}

// `columns` variants titled A, B, ...; `rows` coefficients "x" of 0.5
// with t = 3 (three marks) in the section "Section"; the observations
// 10, 12, ... in the footer; two notes.
SummaryTable tall_table(int columns, int rows) {
  SummaryTable summary;
  const SummaryEstimate estimate{SummaryEstimate::Kind::estimated, 0.5, 3.0, 3};
  SummarySection section{"s", "Section", {}};
  for (int i = 0; i < rows; ++i) {
    section.rows.push_back(
        {"x", "x", "x", std::vector<SummaryEstimate>(static_cast<std::size_t>(columns), estimate)});
  }
  SummaryFooterRow observations{"observations", "Observations", {}};
  for (int j = 0; j < columns; ++j) {
    summary.column_titles.push_back(std::string(1, static_cast<char>('A' + j)));
    observations.cells.push_back(ModelCell::of_count(10 + 2 * j));
  }
  summary.sections = {section};
  summary.footer = {observations};
  summary.notes = {"First.", "Second."};
  return summary;
}

// 28 rows in two columns: 59 lines of 9.5pt, too tall for a float of 550pt.
// A column holds "0.500***" (1 digit before the point; 3 + 3 x 0.8 after)
// and "(3.00)" (2 before, 3 after): D{.}{.}{2.6}, 4.3 ems, and a tenth of
// an em of slack: 8.8 ems for the two.
TEST(ExportLatexSummaryLongtable, WholeFragment) {
  std::string rows;
  for (int i = 0; i < 28; ++i)
    rows += "x & 0.500^{***} & 0.500^{***} \\\\*\n & (3.00) & (3.00) \\\\\n";
  const std::string expected =
      lines({
          "% Summary table written by tabvar. Needs in the preamble:",
          "%   \\usepackage{booktabs,dcolumn,longtable,array}",
          "% and for accented letters \\usepackage[T1]{fontenc} (with pdflatex; the",
          "% text is UTF-8).",
          "\\begingroup",
          "\\footnotesize",
          "\\setlength{\\tabcolsep}{4pt}",
          "\\setlength{\\LTleft}{0pt}\\setlength{\\LTright}{\\fill}",
          "\\begin{longtable}{@{}>{\\raggedright\\arraybackslash}"
          "p{\\dimexpr\\linewidth-8.8em-4\\tabcolsep\\relax}D{.}{.}{2.6}D{.}{.}{2.6}@{}}",
          "\\toprule",
          " & \\multicolumn{1}{c}{A} & \\multicolumn{1}{c}{B} \\\\",
          "\\midrule",
          "\\endfirsthead",
          "\\multicolumn{3}{@{}l}{\\textit{(continued)}} \\\\",
          "\\toprule",
          " & \\multicolumn{1}{c}{A} & \\multicolumn{1}{c}{B} \\\\",
          "\\midrule",
          "\\endhead",
          "\\bottomrule",
          "\\endfoot",
          "\\bottomrule",
          "\\addlinespace",
          "\\multicolumn{3}{@{}l@{}}{\\makebox[0pt][l]{\\parbox[t]{\\linewidth}{"
          "\\footnotesize\\raggedright First.\\par Second.}}} \\\\",
          "\\endlastfoot",
          "\\multicolumn{3}{@{}l}{\\textit{Section}} \\\\*",
      }) +
      rows +
      lines({
          "\\midrule",
          "Observations & \\multicolumn{1}{c}{$10$} & \\multicolumn{1}{c}{$12$} \\\\",
          "\\end{longtable}",
          "\\endgroup",
          // longtable steps the table counter; a table without a number gives it back.
          "\\addtocounter{table}{-1}",
      });
  EXPECT_EQ(expected, render_latex_summary(tall_table(2, 28), {}));
}

struct FrameCase {
  std::string caption;
  std::string label;
  std::string title;
  Language language;
  std::string first_head;  // from \begin{longtable}'s line to the column titles
  std::string continued;
  bool number_given_back;
};

TEST(ExportLatexSummaryLongtable, CaptionLabelTitleAndContinuedLine) {
  const std::string titles = " & \\multicolumn{1}{c}{A} & \\multicolumn{1}{c}{B} \\\\\n";
  const std::vector<FrameCase> cases = {
      {"Prices & co", "tab:a b", "", Language::english,
       "\\caption{Prices \\& co}\\label{tab:a-b} \\\\\n\\toprule\n" + titles, "(continued)", false},
      // A label alone: the longtable has stepped the counter for it.
      {"", "tab:x", "", Language::english, "\\toprule\n\\label{tab:x}" + titles, "(continued)",
       false},
      {"C", "", "T #1", Language::french,
       "\\caption{C} \\\\\n\\multicolumn{3}{@{}l@{}}{\\makebox[0pt][l]{\\parbox[t]{\\linewidth}{"
       "\\normalsize\\textbf{T \\#1}}}} \\\\\n\\addlinespace[\\medskipamount]\n\\toprule\n" +
           titles,
       "(suite)", false},
      {"", "", "", Language::french, "\\toprule\n" + titles, "(suite)", true},
  };
  for (const FrameCase& c : cases) {
    SummaryTable summary = tall_table(2, 28);
    summary.title = c.title;
    summary.language = c.language;
    ExportOptions options;
    options.caption = c.caption;
    options.latex_label = c.label;
    const std::string latex = render_latex_summary(summary, options);
    const std::size_t start = latex.find("@{}}\n") + 5;
    EXPECT_EQ(c.first_head, latex.substr(start, c.first_head.size())) << c.first_head;
    EXPECT_NE(std::string::npos,
              latex.find("\\endfirsthead\n\\multicolumn{3}{@{}l}{\\textit{" + c.continued +
                         "}} \\\\\n\\toprule\n" + titles + "\\midrule\n\\endhead\n"));
    const std::string end = c.number_given_back ? "\\endgroup\n\\addtocounter{table}{-1}\n"
                                                : "\\end{longtable}\n\\endgroup\n";
    ASSERT_GE(latex.size(), end.size());
    EXPECT_EQ(end, latex.substr(latex.size() - end.size())) << c.first_head;
  }
}

// Ten columns of 4.4 ems: 374pt at \footnotesize, too wide for an upright
// page of 345pt (\scriptsize too: 359.5pt), not for a turned one of 550pt
// (374 + 80 = 454). The fragment turns its pages; a standalone document
// turns the whole page instead.
TEST(ExportLatexSummaryLongtable, TurnedPages) {
  const SummaryTable summary = tall_table(10, 3);
  const std::string fragment = render_latex_summary(summary, {});
  EXPECT_EQ(0u, fragment.find("% Summary table written by tabvar. Needs in the preamble:\n"
                              "%   \\usepackage{booktabs,dcolumn,longtable,array,pdflscape}\n"));
  EXPECT_NE(std::string::npos, fragment.find("% text is UTF-8).\n\\begin{landscape}\n"
                                             "\\footnotesize\n\\setlength{\\tabcolsep}{4pt}\n"));
  const std::string fragment_end =
      "\\end{longtable}\n\\end{landscape}\n\\addtocounter{table}{-1}\n";
  EXPECT_EQ(fragment_end, fragment.substr(fragment.size() - fragment_end.size()));

  ExportOptions options;
  options.standalone = true;
  const std::string document = render_latex_summary(summary, options);
  EXPECT_EQ(0u, document.find(lines({
                    "\\documentclass{article}",
                    "\\usepackage[utf8]{inputenc}",
                    "\\usepackage[T1]{fontenc}",
                    "\\IfFileExists{lmodern.sty}{\\usepackage{lmodern}}{}",
                    "\\usepackage{booktabs,dcolumn,longtable,array}",
                    "\\usepackage[a4paper,landscape,margin=2cm]{geometry}",
                    "\\begin{document}",
                    "\\begingroup",
                    "\\footnotesize",
                })));
  EXPECT_EQ(std::string::npos, document.find("landscape}"));
  const std::string document_end = "\\endgroup\n\\addtocounter{table}{-1}\n\\end{document}\n";
  EXPECT_EQ(document_end, document.substr(document.size() - document_end.size()));
}

// Upright and too tall: the standalone page is A4 with 2 cm margins.
TEST(ExportLatexSummaryLongtable, StandaloneUpright) {
  ExportOptions options;
  options.standalone = true;
  options.caption = "All";
  const std::string document = render_latex_summary(tall_table(2, 28), options);
  EXPECT_NE(std::string::npos,
            document.find("\\usepackage{booktabs,dcolumn,longtable,array}\n"
                          "\\usepackage[a4paper,margin=2cm]{geometry}\n\\begin{document}\n"
                          "\\begingroup\n\\footnotesize\n"));
  const std::string end = "\\end{longtable}\n\\endgroup\n\\end{document}\n";
  EXPECT_EQ(end, document.substr(document.size() - end.size()));
}

}  // namespace
}  // namespace tabvar
