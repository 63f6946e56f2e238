// LaTeX of the full table, from models built by hand: one longtable per
// PART with a label column that takes the width the numbers leave,
// numbers aligned on their decimal mark (dcolumn) or right-aligned in
// math mode, words centred, every special character escaped; the
// fragment's package comment, the standalone document, --title, --note,
// --caption, --latex-label, --parts, --digits and the decimal comma.
//
// The column widths below are counted by hand from latex_columns.h's
// rules: in tenths of a digit, a digit or a lower-case letter 10, a sign
// 16, a capital 15, a parenthesis or bracket 8; a header text in ems,
// a capital 0.8, a blank 0.35, anything else 0.55.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tabvar/export/export.h"
#include "tests/tabvar/export_test_models.h"

namespace tabvar {
namespace {

using tabvar_export_test::listing_model;
using tabvar_export_test::tiny_model;

ExportOptions standalone() {
  ExportOptions options;
  options.standalone = true;
  return options;
}

std::string lines(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts) out += text + "\n";
  return out;
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

const std::string kComment = lines({
    "% Full table written by tabvar. Needs in the preamble:",
    "%   \\usepackage{booktabs,longtable,array,dcolumn}",
    "% and for accented letters \\usepackage[T1]{fontenc} (with pdflatex; the",
    "% text is UTF-8).",
});

std::string centred(const std::string& text) {
  return "\\multicolumn{1}{c}{" + text + "}";
}

// The labels' column of a tiny-model part whose value columns take `ems`.
std::string label_column(const std::string& ems) {
  return ">{\\raggedright\\arraybackslash}p{\\dimexpr\\linewidth-" + ems +
         "em-5\\tabcolsep\\relax}";
}

// A longtable of the tiny model up to \endlastfoot: the part's title rows,
// the variants, their title rows; the header repeated on the next pages.
std::vector<std::string> longtable_head(const std::string& ems, const std::string& values_format,
                                        const std::string& title, bool reference) {
  const std::string span = "\\multicolumn{3}{@{}" + label_column(ems) + "@{}}{";
  const std::string names =
      "Name of the variant & " + centred("BASE") + " & " + centred("SPATIAL") + " \\\\";
  std::vector<std::string> rows = {
      "\\begin{longtable}{@{}" + label_column(ems) + values_format + "@{}}",
      "\\toprule",
      span + "\\textbf{" + title + "}} \\\\",
  };
  if (title == "PART II. Parameters") {
    rows.push_back(span + "t-statistic unconditional (=0) [=1]} \\\\");
  }
  rows.insert(
      rows.end(),
      {
          "\\midrule",
          names,
          "Model type & " + centred("R-4.6") + " & " + centred("R-4.6") + " \\\\",
          "Version number of the variant & " + centred("1") + " & " + centred("2") + " \\\\",
          "Dependent variable in the variant & " + centred("LOGY") + " & " + centred("Y") + " \\\\",
      });
  if (reference) {
    rows.push_back("Reference variable X\\_ref for M.R.S. & " + centred("LINC") + " & " +
                   centred("LINC") + " \\\\");
  }
  rows.insert(rows.end(), {"\\midrule", "\\endfirsthead", "\\toprule", names, "\\midrule",
                           "\\endhead", "\\midrule", "\\endfoot", "\\bottomrule", "\\endlastfoot"});
  return rows;
}

std::string longtable(const std::string& ems, const std::string& values_format,
                      const std::string& title, bool reference,
                      const std::vector<std::string>& body) {
  std::vector<std::string> rows = longtable_head(ems, values_format, title, reference);
  rows.insert(rows.end(), body.begin(), body.end());
  rows.push_back("\\end{longtable}");
  return lines(rows);
}

// PART I. Column 1 holds "0.12e+03" (1 digit before the point, 7 after,
// 9 in all) and "(NaN)" (6 before, 7 in all): 13 aligned, more than 3
// past the widest, so right-aligned, 4.5 em for the widest's 9 digits.
// Column 2 holds "(-Infinity)", 12 before, 0 after: D{.}{.}{12.0}, 6.3
// em, more than SPATIAL's 5.6. Together 10.8 em.
const std::string kPart1 = longtable(
    "10.8", "rD{.}{.}{12.0}", "PART I. Presented statistics", true,
    {
        "\\multicolumn{3}{@{}" + label_column("10.8") +
            "@{}}{\\textbf{INCOME --- Household income}} \\\\",
        "\\addlinespace",
        "\\multicolumn{3}{@{}" + label_column("10.8") +
            "@{}}{\\textit{Log of income} (LINC) (Dummy)} \\\\",
        "\\quad BETA coefficient & $0.12\\mathrm{e}{+03}$ & \\\\",
        "\\quad t \"d\xC3\xA9"
        "f\", a;b 50\\% \\$\\_\\#\\{\\}\\textasciitilde{}"
        "\\textasciicircum{}\\textbackslash{}\\textbar{}\\textless{}\\textgreater{}*\\& & "
        "$(\\mathrm{NaN})$ & (-\\mathrm{Infinity}) \\\\",
        "& " + centred("LAM 1") + " & " + centred("LAM 12") + " \\\\",
    });

// PART II. Column 1: "0.250", "(2.00)", "[-7.50]" ("[-7" 3.4 digits
// before the point, "250" 3 after): D{.}{.}{4.3}, 3.8 em. Column 2:
// "1.000", D{.}{.}{1.3}, narrower than SPATIAL's 5.6 em. 9.4 em.
const std::string kPart2 =
    longtable("9.4", "D{.}{.}{4.3}D{.}{.}{1.3}", "PART II. Parameters", false,
              {
                  "\\multicolumn{3}{@{}" + label_column("9.4") +
                      "@{}}{\\textbf{Box-Cox Transformations}} \\\\",
                  "\\addlinespace",
                  "LAMBDA(Y) & 0.250 & 1.000 \\\\",
                  "& (2.00) & " + centred("Fixed") + " \\\\",
                  "& [-7.50] & \\\\",
              });

// PART III. Counts of three digits: D{.}{.}{3.0}, 1.8 em, under BASE's
// 3.2 and SPATIAL's 5.6. 8.8 em.
const std::string kPart3 =
    longtable("8.8", "D{.}{.}{3.0}D{.}{.}{3.0}", "PART III. General statistics", false,
              {"Sample     - Number of observations & 100 & 120 \\\\"});

// Without a caption or a label, each longtable gives back the table
// number that it takes.
const std::string kNumberBack = "\\addtocounter{table}{-1}\n";
const std::string kUnnumberedParts =
    kPart1 + kNumberBack + kPart2 + kNumberBack + kPart3 + kNumberBack;

TEST(ExportLatex, TinyModelFragment) {
  const std::string expected =
      kComment + lines({"\\begingroup", "\\small", "\\setlength{\\tabcolsep}{0.35em}"}) +
      kUnnumberedParts + "\\endgroup\n";
  EXPECT_EQ(expected, render_latex(tiny_model()));
}

TEST(ExportLatex, StandaloneDocument) {
  const std::string preamble = lines({
      "\\documentclass{article}",
      "\\usepackage[utf8]{inputenc}",
      "\\usepackage[T1]{fontenc}",
      "\\IfFileExists{lmodern.sty}{\\usepackage{lmodern}}{}",
      "\\usepackage{booktabs,longtable,array,dcolumn}",
      "\\usepackage[margin=2cm]{geometry}",
      "\\begin{document}",
      "\\begingroup",
      "\\small",
      "\\setlength{\\tabcolsep}{0.35em}",
  });
  EXPECT_EQ(preamble + kUnnumberedParts + "\\endgroup\n\\end{document}\n",
            render_latex(tiny_model(), standalone()));
}

// The tiny model with `variants` copies of its first variant.
ReportModel with_variants(int variants) {
  ReportModel model = tiny_model();
  model.variants.resize(1);
  for (auto& part : model.parts) {
    for (auto& block : part.blocks) {
      for (auto& variable : block.variables) {
        for (auto& row : variable.rows) row.cells.resize(1);
      }
    }
  }
  for (int j = 1; j < variants; ++j) {
    model.variants.push_back(model.variants[0]);
    for (auto& part : model.parts) {
      for (auto& block : part.blocks) {
        for (auto& variable : block.variables) {
          for (auto& row : variable.rows) row.cells.push_back(row.cells[0]);
        }
      }
    }
  }
  return model;
}

struct PageCase {
  int variants;
  std::string size;
  bool landscape;
};

TEST(ExportLatex, WiderTablesSmallerAndTurned) {
  const std::vector<PageCase> cases = {
      {3, "\\small", false},       {4, "\\footnotesize", false}, {5, "\\footnotesize", false},
      {6, "\\footnotesize", true}, {7, "\\footnotesize", true},  {8, "\\scriptsize", true},
  };
  for (const PageCase& c : cases) {
    const ReportModel model = with_variants(c.variants);
    const std::string fragment = render_latex(model);
    const std::string document = render_latex(model, standalone());
    const std::string start = c.landscape ? "\\begin{landscape}\n" : "\\begingroup\n";
    EXPECT_NE(std::string::npos,
              fragment.find(start + c.size + "\n\\setlength{\\tabcolsep}{0.35em}\n"))
        << c.variants;
    EXPECT_EQ(c.landscape, fragment.find("\\end{landscape}\n") != std::string::npos);
    EXPECT_EQ(c.landscape,
              fragment.find("{booktabs,longtable,array,dcolumn,pdflscape}\n") != std::string::npos);
    // The standalone page turns whole, without a landscape environment.
    EXPECT_EQ(std::string::npos, document.find("{landscape}")) << c.variants;
    EXPECT_NE(std::string::npos,
              document.find(c.landscape ? "\\usepackage[landscape,margin=1.5cm]{geometry}\n"
                                        : "\\usepackage[margin=2cm]{geometry}\n"))
        << c.variants;
    EXPECT_NE(std::string::npos,
              document.find("\\begin{document}\n\\begingroup\n" + c.size + "\n"));
    // The space between columns: two a variant and one more.
    EXPECT_NE(std::string::npos,
              fragment.find("em-" + std::to_string(2 * c.variants + 1) + "\\tabcolsep\\relax}"));
  }
}

TEST(ExportLatex, TitleNoteCaptionAndLabel) {
  ExportOptions options;
  options.table.title = "Prices & costs";
  options.table.note = "Source: 50% sample";
  options.caption = "Every {statistic}";
  options.latex_label = "tab:full prices";
  const std::string latex = render_latex(tiny_model(), options);
  EXPECT_NE(std::string::npos, latex.find("\\setlength{\\tabcolsep}{0.35em}\n"
                                          "\\noindent\\textbf{Prices \\& costs}\\par\n"
                                          "\\begin{longtable}"));
  // The caption and the label in the first longtable only, above its rule.
  EXPECT_NE(std::string::npos, latex.find("@{}}\n\\caption{Every \\{statistic\\}}"
                                          "\\label{tab:full-prices} \\\\\n\\toprule\n"));
  EXPECT_EQ(1u, count(latex, "\\caption"));
  EXPECT_EQ(1u, count(latex, "\\label"));
  // Each longtable steps the table counter: the two after the first give
  // their number back, so the next table of the paper is numbered 2.
  EXPECT_EQ(3u, count(latex, "\\begin{longtable}"));
  EXPECT_EQ(2u, count(latex, "\\end{longtable}\n\\addtocounter{table}{-1}\n"));
  EXPECT_NE(std::string::npos, latex.find("\\end{longtable}\n\\addtocounter{table}{-1}\n"
                                          "\\noindent Source: 50\\% sample\\par\n\\endgroup\n"));

  // A label without a caption takes the first longtable's number, in its
  // first head (the part's title row, not repeated on later pages).
  options.caption.clear();
  const std::string labelled = render_latex(tiny_model(), options);
  EXPECT_NE(std::string::npos, labelled.find("{\\label{tab:full-prices}\\textbf{PART I"));
  EXPECT_LT(labelled.find("\\label"), labelled.find("\\endfirsthead"));
  EXPECT_EQ(0u, count(labelled, "\\caption"));
  EXPECT_EQ(0u, count(labelled, "\\refstepcounter"));
  EXPECT_EQ(2u, count(labelled, "\\addtocounter{table}{-1}"));

  // Neither: no table of the fragment keeps a number.
  options.latex_label.clear();
  EXPECT_EQ(3u, count(render_latex(tiny_model(), options), "\\addtocounter{table}{-1}"));
}

TEST(ExportLatex, PartsLeftOutAreSkipped) {
  ReportModel model = tiny_model();
  model.parts[1].included = false;
  ExportOptions options;
  options.caption = "Parts I and III";
  const std::string latex = render_latex(model, options);
  EXPECT_EQ(std::string::npos, latex.find("PART II. Parameters"));
  EXPECT_EQ(2u, count(latex, "\\begin{longtable}"));
  EXPECT_NE(std::string::npos, latex.find(kPart3));
  // The caption goes to the first part written.
  model.parts[0].included = false;
  EXPECT_NE(std::string::npos,
            render_latex(model, options)
                .find("@{}}\n\\caption{Parts I and III} \\\\\n\\toprule\n"
                      "\\multicolumn{3}{@{}" +
                      label_column("8.8") + "@{}}{\\textbf{PART III. General statistics}}"));
}

// --digits 2 in French: two decimals, t-statistics two, the decimal comma
// (the language's) read bare by dcolumn and shown as {,}. Column 1:
// "0,25", "(2,00)", "[-7,50]": 4 digits before the comma, 3 after.
TEST(ExportLatex, DigitsAndDecimalComma) {
  ReportModel model = tiny_model();
  model.language = Language::french;
  ExportOptions options;
  options.table.digits = 2;
  const std::string latex = render_latex(model, options);
  EXPECT_NE(std::string::npos, latex.find("D{,}{{,}}{4.3}D{,}{{,}}{1.2}@{}}\n"));
  EXPECT_NE(std::string::npos, latex.find("\nLAMBDA(Y) & 0,25 & 1,00 \\\\\n"
                                          "& (2,00) & \\multicolumn{1}{c}{Fixe} \\\\\n"
                                          "& [-7,50] & \\\\\n"));
  // BETA 123.4 with two decimals.
  EXPECT_NE(std::string::npos, latex.find("\\quad BETA coefficient & 123,40 & \\\\\n"));

  // --decimal-mark point in French.
  options.table.decimal_mark = DecimalMark::point;
  EXPECT_NE(std::string::npos,
            render_latex(model, options).find("\nLAMBDA(Y) & 0.25 & 1.00 \\\\\n"));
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
    EXPECT_NE(std::string::npos, latex.find("\n" + c.latex + " & 100 & 120 \\\\\n")) << c.label;
  }
}

struct CellCase {
  ModelCell cell;
  CellLayout layout;
  Language language;
  std::string latex;
};

// Alone in its column, a number is aligned: math material without
// dollars, in the dcolumn cell; a word is centred.
TEST(ExportLatex, NumbersAsMathWordsCentred) {
  const double infinity = std::numeric_limits<double>::infinity();
  const std::vector<CellCase> cases = {
      {ModelCell::of_number(-0.000123), CellLayout::exponent, Language::english,
       "-0.12\\mathrm{e}{-03}"},
      // Three-digit exponents have no D in the report: "0.10+101", "0.49-323".
      {ModelCell::of_number(1e100), CellLayout::exponent, Language::english,
       "0.10\\mathrm{e}{+101}"},
      {ModelCell::of_number(5e-324), CellLayout::exponent, Language::english,
       "0.49\\mathrm{e}{-323}"},
      {ModelCell::of_number(infinity), CellLayout::exponent, Language::english,
       "\\mathrm{Infinity}"},
      {ModelCell::of_number(-1.0), CellLayout::fixed, Language::english, "-1.000"},
      {ModelCell::of_number(2.3456), CellLayout::fixed_two, Language::english, "2.35"},
      {ModelCell::of_number(1234.4), CellLayout::t_against_one, Language::english, "[1234.]"},
      {ModelCell::of_number(-0.5), CellLayout::fixed, Language::french, "-0,500"},
      {ModelCell::of_count(5), CellLayout::count, Language::english, "5"},
      {ModelCell::of_count(3), CellLayout::lam_group, Language::english,
       "\\multicolumn{1}{c}{LAM 3}"},
      {ModelCell::held_fixed(), CellLayout::t_statistic, Language::french,
       "\\multicolumn{1}{c}{Fixe}"},
  };
  for (const CellCase& c : cases) {
    ReportModel model = tiny_model();
    model.language = c.language;
    ModelVariable& category = model.parts[0].blocks[0].variables[0];
    category.rows.resize(1);
    category.rows[0].layout = c.layout;
    category.rows[0].cells[0] = c.cell;
    const std::string latex = render_latex(model);
    EXPECT_NE(std::string::npos, latex.find(" & " + c.latex + " & \\\\\n")) << c.latex;
  }
}

TEST(ExportLatex, VariantNamesEscaped) {
  ReportModel model = tiny_model();
  model.variants[0].name = "A&B_1    ";
  EXPECT_NE(std::string::npos,
            render_latex(model).find("\nName of the variant & \\multicolumn{1}{c}{A\\&B\\_1} & "
                                     "\\multicolumn{1}{c}{SPATIAL} \\\\\n"));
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
  const std::string document = render_latex(listing_model(), standalone());
  EXPECT_NE(std::string::npos, document.find("\\usepackage{booktabs,longtable}\n"
                                             "\\usepackage[margin=2cm]{geometry}\n"
                                             "\\begin{document}\n\\begin{longtable}{@{}llr@{}}\n"));
}

}  // namespace
}  // namespace tabvar
