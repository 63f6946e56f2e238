// LaTeX of the summary table: a tabularx in a threeparttable with booktabs
// rules, dcolumn columns counted from the numbers they hold (digits before
// and after the mark, a sign 1.6 digits, a parenthesis 0.8, a superscript
// star 0.8), group headers with their \cmidrule, notes as tablenotes; a
// table float with --caption or --latex-label; the standalone document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tabvar/export/export.h"
#include "tabvar/model/summary_table.h"
#include "tests/tabvar/export_test_models.h"

namespace tabvar {
namespace {

using tabvar_export_test::kSpecialLabel;
using tabvar_export_test::tiny_model;

std::string lines(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts) out += text + "\n";
  return out;
}

const std::string kComment = lines({
    "% Summary table written by tabvar. Needs in the preamble:",
    "%   \\usepackage{booktabs,dcolumn,tabularx,threeparttable}",
    "% and for accented letters \\usepackage[T1]{fontenc} (with pdflatex; the",
    "% text is UTF-8).",
});

SummaryTable tiny_summary(Statistic statistic) {
  TableOptions options;
  options.kind = TableKind::summary;
  options.statistic = statistic;
  return build_summary_table(tiny_model(), options);
}

// The tiny model's summary: LAMBDA(Y) 0.25 with t = 2 (p = 0.046: two
// marks; SE 0.125) in BASE, 1 held fixed in SPATIAL; 100 and 120
// observations. Column 1 holds "0.250" and two stars (1 digit before the
// point, 3 + 1.6 after) and "(0.125)" (2 before, 4 after): D{.}{.}{2.5}.
// Column 2 holds "1.00": D{.}{.}{1.2}. Five lines in two columns: \small.
TEST(ExportLatexSummary, TinyModelWithStandardErrors) {
  const std::string expected =
      kComment +
      lines({
          "\\noindent",
          "\\begin{threeparttable}",
          "\\small",
          "\\setlength{\\tabcolsep}{4pt}",
          "\\begin{tabularx}{\\linewidth}{@{}>{\\raggedright\\arraybackslash}X"
          "D{.}{.}{2.5}D{.}{.}{1.2}@{}}",
          "\\toprule",
          " & \\multicolumn{1}{c}{BASE} & \\multicolumn{1}{c}{SPATIAL} \\\\",
          "\\midrule",
          "\\multicolumn{3}{@{}l}{\\textit{Box-Cox Transformations}} \\\\",
          "LAMBDA(Y) & 0.250^{**} & 1.00 \\\\",
          " & (0.125) & \\multicolumn{1}{c}{(fixed)} \\\\",
          "\\midrule",
          "Observations & \\multicolumn{1}{c}{$100$} & \\multicolumn{1}{c}{$120$} \\\\",
          "\\bottomrule",
          "\\end{tabularx}",
          "\\begin{tablenotes}[flushleft]",
          "\\footnotesize",
          "\\item[] Standard errors in parentheses (\\textbar{}coefficient / t\\textbar{}).",
          "\\item[] * p \\textless{} 0.10, ** p \\textless{} 0.05, *** p \\textless{} 0.01 "
          "(two-sided, from the t-statistic and the normal distribution).",
          "\\item[] fixed: the parameter was held fixed, not estimated.",
          "\\end{tablenotes}",
          "\\end{threeparttable}",
      });
  EXPECT_EQ(expected, render_latex_summary(tiny_summary(Statistic::se), {}));
}

struct StatisticCase {
  Statistic statistic;
  std::string format;  // the value columns
  std::string rows;    // LAMBDA(Y)'s
};

// The statistic in the column when it is a number, centred when it is an
// interval; none: no line under the values, no "(fixed)".
TEST(ExportLatexSummary, StatisticLines) {
  const std::vector<StatisticCase> cases = {
      {Statistic::t, "D{.}{.}{2.5}D{.}{.}{1.2}",
       "LAMBDA(Y) & 0.250^{**} & 1.00 \\\\\n & (2.00) & \\multicolumn{1}{c}{(fixed)} \\\\\n"},
      // p = 0.0455 with three decimals.
      {Statistic::p, "D{.}{.}{2.5}D{.}{.}{1.2}",
       "LAMBDA(Y) & 0.250^{**} & 1.00 \\\\\n & (0.046) & \\multicolumn{1}{c}{(fixed)} \\\\\n"},
      // 0.25 -+ 1.96 x 0.125 = 0.005, 0.495.
      {Statistic::ci, "D{.}{.}{1.5}D{.}{.}{1.2}",
       "LAMBDA(Y) & 0.250^{**} & 1.00 \\\\\n & \\multicolumn{1}{c}{$[0.00500, 0.495]$} & "
       "\\multicolumn{1}{c}{(fixed)} \\\\\n"},
      {Statistic::none, "D{.}{.}{1.5}D{.}{.}{1.2}", "LAMBDA(Y) & 0.250^{**} & 1.00 \\\\\n"},
  };
  for (const StatisticCase& c : cases) {
    const std::string latex = render_latex_summary(tiny_summary(c.statistic), {});
    EXPECT_NE(std::string::npos, latex.find("X" + c.format + "@{}}\n")) << c.format;
    EXPECT_NE(std::string::npos,
              latex.find("\\textit{Box-Cox Transformations}} \\\\\n" + c.rows + "\\midrule\n"))
        << c.rows;
  }
}

// A table built by hand: French, two decimals, intervals; a group over
// columns 2 and 3 after a column without one; a section without a title;
// a label starting with [; an absent estimate and footer cell. Column 1
// holds "0,50**" (1 digit, 2 + 1.6 after the comma), column 3 "-1,50***"
// (1.6 + 1 before, 2 + 2.4 after), column 2 nothing.
TEST(ExportLatexSummary, GroupsDecimalCommaAndIntervals) {
  SummaryTable summary;
  summary.language = Language::french;
  summary.column_titles = {"A_1", "B", "C"};
  summary.groups = {{"Prix & co", 2, 3}};
  summary.statistic = Statistic::ci;
  summary.numbers = {2, DecimalMark::comma};
  SummaryEstimate positive{SummaryEstimate::Kind::estimated, 0.5, 2.0, 2};
  SummaryEstimate negative{SummaryEstimate::Kind::estimated, -1.5, -3.0, 3};
  summary.sections = {{"s", "", {{"x", "x", "[Surface]", {positive, {}, negative}}}}};
  summary.footer = {{"observations",
                     "Observations",
                     {ModelCell::of_count(10), ModelCell{}, ModelCell::of_number(0.5)}}};
  summary.notes = {"Note 50%"};
  const std::string expected =
      kComment +
      lines({
          "\\noindent",
          "\\begin{threeparttable}",
          "\\small",
          "\\setlength{\\tabcolsep}{4pt}",
          "\\begin{tabularx}{\\linewidth}{@{}>{\\raggedright\\arraybackslash}X"
          "D{,}{{,}}{1.4}D{,}{{,}}{0.0}D{,}{{,}}{3.5}@{}}",
          "\\toprule",
          " & & \\multicolumn{2}{c}{Prix \\& co} \\\\",
          "\\cmidrule(lr){3-4}",
          " & \\multicolumn{1}{c}{A\\_1} & \\multicolumn{1}{c}{B} & \\multicolumn{1}{c}{C} \\\\",
          "\\midrule",
          "{}[Surface] & 0,50^{**} & & -1,50^{***} \\\\",
          // 0.5 -+ 1.96 x 0.25; -1.5 -+ 1.96 x 0.5.
          " & \\multicolumn{1}{c}{$[0{,}01; 0{,}99]$} & & "
          "\\multicolumn{1}{c}{$[-2{,}48; -0{,}52]$} \\\\",
          "\\midrule",
          "Observations & \\multicolumn{1}{c}{$10$} & & \\multicolumn{1}{c}{$0{,}50$} \\\\",
          "\\bottomrule",
          "\\end{tabularx}",
          "\\begin{tablenotes}[flushleft]",
          "\\footnotesize",
          "\\item[] Note 50\\%",
          "\\end{tablenotes}",
          "\\end{threeparttable}",
      });
  EXPECT_EQ(expected, render_latex_summary(summary, {}));
}

TEST(ExportLatexSummary, GroupsSideBySide) {
  SummaryTable summary = tiny_summary(Statistic::t);
  summary.column_titles = {"A", "B", "C", "D"};
  summary.groups = {{"One", 1, 1}, {"Two", 3, 4}};
  const std::string latex = render_latex_summary(summary, {});
  EXPECT_NE(std::string::npos,
            latex.find("\\toprule\n & \\multicolumn{1}{c}{One} & & \\multicolumn{2}{c}{Two} \\\\\n"
                       "\\cmidrule(lr){2-2}\\cmidrule(lr){4-5}\n"));
}

TEST(ExportLatexSummary, TextsEscaped) {
  SummaryTable summary = tiny_summary(Statistic::t);
  summary.sections[0].title = "50% & more";
  summary.sections[0].rows[0].label = std::string(kSpecialLabel);
  summary.column_titles[1] = "*\xE9t\xE9";
  summary.notes = {"~^\\ -- ''"};
  const std::string latex = render_latex_summary(summary, {});
  EXPECT_NE(std::string::npos, latex.find("\\textit{50\\% \\& more}"));
  EXPECT_NE(std::string::npos,
            latex.find("\nt \"d\xC3\xA9"
                       "f\", a;b 50\\% \\$\\_\\#\\{\\}\\textasciitilde{}"
                       "\\textasciicircum{}\\textbackslash{}\\textbar{}\\textless{}"
                       "\\textgreater{}*\\& & 0.250^{**} & 1.00 \\\\\n"));
  EXPECT_NE(std::string::npos, latex.find("\\multicolumn{1}{c}{*\xC3\xA9t\xC3\xA9} \\\\\n"));
  EXPECT_NE(std::string::npos, latex.find("\\item[] \\textasciitilde{}\\textasciicircum{}"
                                          "\\textbackslash{} -{}- '{}'\n"));
}

struct FloatCase {
  std::string caption;
  std::string label;
  std::string title;
  std::string before_table;  // between the package comment and \begin{threeparttable}
  bool in_float;
};

TEST(ExportLatexSummary, FloatOrFragment) {
  const std::vector<FloatCase> cases = {
      {"", "", "", "\\noindent\n", false},
      {"Prices & costs", "tab:a b{c}", "",
       "\\begin{table}[htbp]\n\\centering\n\\caption{Prices \\& costs}\\label{tab:a-b-c-}\n"
       "\\noindent\n",
       true},
      // A label alone numbers the table for \ref.
      {"", "tab:x", "",
       "\\begin{table}[htbp]\n\\centering\n\\refstepcounter{table}\\label{tab:x}\n\\noindent\n",
       true},
      {"", "", "Models #1", "\\textbf{Models \\#1}\\par\\medskip\n\\noindent\n", false},
      {"C", "", "T",
       "\\begin{table}[htbp]\n\\centering\n\\caption{C}\n\\textbf{T}\\par\\medskip\n\\noindent\n",
       true},
  };
  for (const FloatCase& c : cases) {
    ExportOptions options;
    options.caption = c.caption;
    options.latex_label = c.label;
    SummaryTable summary = tiny_summary(Statistic::t);
    summary.title = c.title;
    const std::string latex = render_latex_summary(summary, options);
    EXPECT_EQ(kComment + c.before_table + "\\begin{threeparttable}\n",
              latex.substr(0, latex.find("\\begin{threeparttable}\n") + 23))
        << c.before_table;
    const std::string end = c.in_float ? "\\end{threeparttable}\n\\end{table}\n"
                                       : "\\end{tablenotes}\n\\end{threeparttable}\n";
    ASSERT_GE(latex.size(), end.size());
    EXPECT_EQ(end, latex.substr(latex.size() - end.size())) << c.before_table;
  }
}

struct PageCase {
  int columns;
  std::string page;
  std::string size;
};

TEST(ExportLatexSummary, StandaloneDocument) {
  const std::vector<PageCase> cases = {
      {3, "a4paper,margin=2cm", "\\small"},
      {4, "a4paper,margin=2cm", "\\footnotesize"},
      {6, "a4paper,margin=2cm", "\\footnotesize"},
      {7, "a3paper,margin=2cm", "\\footnotesize"},
      {12, "a3paper,margin=2cm", "\\footnotesize"},
      {13, "a3paper,landscape,margin=2cm", "\\footnotesize"},
  };
  for (const PageCase& c : cases) {
    SummaryTable summary = tiny_summary(Statistic::t);
    summary.column_titles.resize(static_cast<std::size_t>(c.columns), "M");
    ExportOptions options;
    options.standalone = true;
    options.caption = "All";
    const std::string document = render_latex_summary(summary, options);
    const std::string start = lines({
        "\\documentclass{article}",
        "\\usepackage[utf8]{inputenc}",
        "\\usepackage[T1]{fontenc}",
        "\\IfFileExists{lmodern.sty}{\\usepackage{lmodern}}{}",
        "\\usepackage{booktabs,dcolumn,tabularx,threeparttable}",
        "\\usepackage[" + c.page + "]{geometry}",
        "\\begin{document}",
        "\\begin{table}[htbp]",
    });
    EXPECT_EQ(start, document.substr(0, start.size())) << c.columns;
    EXPECT_NE(std::string::npos, document.find("\\begin{threeparttable}\n" + c.size + "\n"));
    const std::string end = "\\end{table}\n\\end{document}\n";
    ASSERT_GE(document.size(), end.size());
    EXPECT_EQ(end, document.substr(document.size() - end.size()));
  }
}

// Past forty lines a table of up to three columns is \footnotesize too.
TEST(ExportLatexSummary, LongTablesSmaller) {
  SummaryTable summary = tiny_summary(Statistic::t);
  SummarySection& section = summary.sections[0];
  const std::string small = render_latex_summary(summary, {});
  EXPECT_NE(std::string::npos, small.find("\\begin{threeparttable}\n\\small\n"));
  // The header, the footer, the title and two lines a row: 39 with 18 rows.
  while (section.rows.size() < 18) section.rows.push_back(section.rows[0]);
  EXPECT_NE(std::string::npos,
            render_latex_summary(summary, {}).find("\\begin{threeparttable}\n\\small\n"));
  section.rows.push_back(section.rows[0]);
  EXPECT_NE(std::string::npos,
            render_latex_summary(summary, {}).find("\\begin{threeparttable}\n\\footnotesize\n"));
}

}  // namespace
}  // namespace tabvar
