// LaTeX of models built by hand: one booktabs tabular per PART, numbers in
// math mode, every special character escaped; the standalone document.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tabvar/export/export.h"
#include "tests/tabvar/export_test_models.h"

namespace tabvar {
namespace {

ExportOptions standalone() {
  ExportOptions options;
  options.standalone = true;
  return options;
}

using tabvar_export_test::listing_model;
using tabvar_export_test::tiny_model;

std::string lines(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts) out += text + "\n";
  return out;
}

// The header of a tiny-model table: part title, the variants, their title rows.
std::vector<std::string> header(const std::string& begin, const std::string& title,
                                bool reference) {
  std::vector<std::string> rows = {
      begin,
      "\\toprule",
      "\\multicolumn{3}{@{}l@{}}{\\textbf{" + title + "}} \\\\",
  };
  if (title == "PART II. Parameters") {
    rows.push_back("\\multicolumn{3}{@{}l@{}}{t-statistic unconditional (=0) [=1]} \\\\");
  }
  rows.insert(rows.end(), {
                              "\\midrule",
                              "Name of the variant & BASE & SPATIAL \\\\",
                              "Model type & R-4.6 & R-4.6 \\\\",
                              "Version number of the variant & 1 & 2 \\\\",
                              "Dependent variable in the variant & LOGY & Y \\\\",
                          });
  if (reference) rows.push_back("Reference variable X\\_ref for M.R.S. & LINC & LINC \\\\");
  rows.push_back("\\midrule");
  return rows;
}

std::string tabular(const std::string& title, bool reference,
                    const std::vector<std::string>& body) {
  std::vector<std::string> rows = header("\\begin{tabular}{@{}lrr@{}}", title, reference);
  rows.insert(rows.end(), body.begin(), body.end());
  rows.insert(rows.end(), {"\\bottomrule", "\\end{tabular}"});
  return lines(rows);
}

TEST(ExportLatex, TinyModelFragment) {
  const std::string part1 = tabular(
      "PART I. Presented statistics", true,
      {
          "\\multicolumn{3}{@{}l@{}}{\\textbf{INCOME --- Household income}} \\\\",
          "\\addlinespace",
          "\\multicolumn{3}{@{}l@{}}{\\textit{Log of income} (LINC) (Dummy)} \\\\",
          "\\quad BETA coefficient & $0.12\\mathrm{e}{+03}$ & \\\\",
          "\\quad t \"d\xC3\xA9"
          "f\", a;b 50\\% \\$\\_\\#\\{\\}\\textasciitilde{}"
          "\\textasciicircum{}\\textbackslash{}\\textbar{}\\textless{}\\textgreater{}*\\& & "
          "$(\\mathrm{NaN})$ & $(-\\mathrm{Infinity})$ \\\\",
          "& LAM 1 & LAM 12 \\\\",
      });
  const std::string part2 =
      tabular("PART II. Parameters", false,
              {
                  "\\multicolumn{3}{@{}l@{}}{\\textbf{Box-Cox Transformations}} \\\\",
                  "\\addlinespace",
                  "LAMBDA(Y) & $0.250$ & $1.000$ \\\\",
                  "& $(2.00)$ & Fixed \\\\",
                  "& $[-7.50]$ & \\\\",
              });
  const std::string part3 = tabular("PART III. General statistics", false,
                                    {"Sample     - Number of observations & $100$ & $120$ \\\\"});
  EXPECT_EQ(part1 + "\n\\bigskip\n\n" + part2 + "\n\\bigskip\n\n" + part3,
            render_latex(tiny_model()));
}

TEST(ExportLatex, StandaloneDocumentWithLongtables) {
  std::vector<std::string> part3 =
      header("\\begin{longtable}{@{}lrr@{}}", "PART III. General statistics", false);
  part3.insert(part3.end(), {
                                "\\endfirsthead",
                                "\\toprule",
                                "Name of the variant & BASE & SPATIAL \\\\",
                                "\\midrule",
                                "\\endhead",
                                "\\midrule",
                                "\\endfoot",
                                "\\bottomrule",
                                "\\endlastfoot",
                                "Sample     - Number of observations & $100$ & $120$ \\\\",
                                "\\end{longtable}",
                                "\\end{document}",
                            });
  const std::string preamble = lines({
      "\\documentclass{article}",
      "\\usepackage[utf8]{inputenc}",
      "\\usepackage[T1]{fontenc}",
      "\\IfFileExists{lmodern.sty}{\\usepackage{lmodern}}{}",
      "\\usepackage{booktabs}",
      "\\usepackage{longtable}",
      "\\usepackage[margin=2cm]{geometry}",
      "\\begin{document}",
      "\\begin{longtable}{@{}lrr@{}}",
  });
  const std::string document = render_latex(tiny_model(), standalone());
  EXPECT_EQ(preamble, document.substr(0, preamble.size()));
  const std::string end = lines(part3);
  ASSERT_GE(document.size(), end.size());
  EXPECT_EQ(end, document.substr(document.size() - end.size()));
  EXPECT_EQ(std::string::npos, document.find("tabular"));
}

TEST(ExportLatex, ManyVariantsTurnThePage) {
  ReportModel model = tiny_model();
  for (int j = 0; j < 3; ++j) model.variants.push_back(model.variants[0]);
  const std::string document = render_latex(model, standalone());
  EXPECT_NE(std::string::npos, document.find("\\usepackage[landscape,margin=1.5cm]{geometry}\n"
                                             "\\begin{document}\n\\small\n"));
  EXPECT_NE(std::string::npos, document.find("\\begin{longtable}{@{}lrrrrr@{}}\n"));
}

struct EscapeCase {
  std::string label;  // ISO 8859-1
  std::string latex;  // UTF-8
};

TEST(ExportLatex, TextsEscaped) {
  const std::vector<EscapeCase> cases = {
      {"#$%&_{}", "\\#\\$\\%\\&\\_\\{\\}"},
      {"~^\\", "\\textasciitilde{}\\textasciicircum{}\\textbackslash{}"},
      {"<|>", "\\textless{}\\textbar{}\\textgreater{}"},
      // Pairs that T1 fonts would join into one glyph are kept apart.
      {"a--b ''q'' ,,x !`y ?`z", "a-{}-b '{}'q'{}' ,{},x !{}`y ?{}`z"},
      {"a\x01"
       "b\x85"
       "c\x7F",
       "a?b?c?"},
      {"\xE9\xA4\xA6\xFF", "\xC3\xA9\xC2\xA4\xC2\xA6\xC3\xBF"},
      // At the start of a row, after the \\ of the row above.
      {"[x] y", "{}[x] y"},
      {"*star", "{}*star"},
  };
  for (const EscapeCase& c : cases) {
    ReportModel model = tiny_model();
    model.parts[2].blocks[0].variables[0].rows[0].label = c.label;
    const std::string latex = render_latex(model);
    EXPECT_NE(std::string::npos, latex.find("\n" + c.latex + " & $100$ & $120$ \\\\\n")) << c.label;
  }
}

struct CellCase {
  ModelCell cell;
  CellLayout layout;
  Language language;
  std::string latex;
};

TEST(ExportLatex, NumbersInMathModeWordsInText) {
  const double infinity = std::numeric_limits<double>::infinity();
  const std::vector<CellCase> cases = {
      {ModelCell::of_number(-0.000123), CellLayout::exponent, Language::english,
       "$-0.12\\mathrm{e}{-03}$"},
      // Three-digit exponents have no D in the report: "0.10+101", "0.49-323".
      {ModelCell::of_number(1e100), CellLayout::exponent, Language::english,
       "$0.10\\mathrm{e}{+101}$"},
      {ModelCell::of_number(5e-324), CellLayout::exponent, Language::english,
       "$0.49\\mathrm{e}{-323}$"},
      {ModelCell::of_number(infinity), CellLayout::exponent, Language::english,
       "$\\mathrm{Infinity}$"},
      {ModelCell::of_number(-1.0), CellLayout::fixed, Language::english, "$-1.000$"},
      {ModelCell::of_number(2.3456), CellLayout::fixed_two, Language::english, "$2.35$"},
      {ModelCell::of_number(1234.4), CellLayout::t_against_one, Language::english, "$[1234.]$"},
      {ModelCell::of_count(5), CellLayout::count, Language::english, "$5$"},
      {ModelCell::of_count(3), CellLayout::lam_group, Language::english, "LAM 3"},
      {ModelCell::held_fixed(), CellLayout::t_statistic, Language::french, "Fixe"},
  };
  for (const CellCase& c : cases) {
    ReportModel model = tiny_model();
    model.language = c.language;
    ModelRow& beta = model.parts[0].blocks[0].variables[0].rows[0];
    beta.layout = c.layout;
    beta.cells[0] = c.cell;
    const std::string latex = render_latex(model);
    EXPECT_NE(std::string::npos, latex.find(" & " + c.latex + " & \\\\\n")) << c.latex;
  }
}

TEST(ExportLatex, VariantNamesEscaped) {
  ReportModel model = tiny_model();
  model.variants[0].name = "A&B_1    ";
  EXPECT_NE(std::string::npos,
            render_latex(model).find("\nName of the variant & A\\&B\\_1 & SPATIAL \\\\\n"));
}

TEST(ExportLatex, ListOnlyRunAsTables) {
  const std::string expected = lines({
      "\\begin{tabular}{@{}llr@{}}",
      "\\toprule",
      "\\multicolumn{3}{@{}l@{}}{\\textbf{Blocs de variables}} \\\\",
      "\\midrule",
      "Nom & Description & Type \\\\",
      "\\midrule",
      "\\textbf{SIZE} & \\textbf{Taille du logement} & \\\\",
      "\\quad SURF & Superficie (m\xC2\xB2) & $1$ \\\\",
      "\\quad GARDEN & Jardin; \"potager\" & $2$ \\\\",
      "\\addlinespace",
      "\\textbf{EMPTY} & \\textbf{Bloc vide} & \\\\",
      "\\bottomrule",
      "\\end{tabular}",
      "",
      "\\bigskip",
      "",
      "\\begin{tabular}{@{}ll@{}}",
      "\\toprule",
      "\\multicolumn{2}{@{}l@{}}{\\textbf{Matrices}} \\\\",
      "\\midrule",
      "Nom & Description \\\\",
      "\\midrule",
      "WCONT & Contigu\xC3\xAFt\xC3\xA9 \\\\",
      "\\bottomrule",
      "\\end{tabular}",
  });
  EXPECT_EQ(expected, render_latex(listing_model()));
}

}  // namespace
}  // namespace tabvar
