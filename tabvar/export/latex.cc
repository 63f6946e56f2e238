// LaTeX: one tabular per PART with booktabs rules. The part's title (and
// PART II's note on its t-statistics) spans the top rows; the header names
// the variants and gives the title rows; then the part's rows, a block's
// heading in bold, a variable's description and name in italics above its
// rows, which are indented. Numbers are set in math mode with the text
// report's rounding ("$0.12\mathrm{e}{+03}$", "$(3.14)$"); every character
// of a text that LaTeX would read as markup is escaped.
//
// The standalone document (UTF-8, pdflatex) sets the same rows in
// longtables, so that a long part continues on the next page with the
// variants' names repeated; more than four variants turn the page.
//
// A list-only run: a table of the blocks and their categories, and one of
// the matrices.
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "tabvar/export/export.h"
#include "tabvar/export/export_text.h"
#include "tabvar/model/cell_text.h"
#include "tabvar/model/labels.h"

namespace tabvar {

namespace {

// Pairs of characters that T1 fonts join into another glyph ("--" an en
// dash, "''" a closing quote, "!`" an inverted exclamation mark, ...).
bool starts_ligature(char c) {
  return std::string_view("-`',!?").find(c) != std::string_view::npos;
}
bool continues_ligature(char c) {
  return std::string_view("-`',").find(c) != std::string_view::npos;
}

std::string escaped_ascii(char c) {
  switch (c) {
    case '\\':
      return "\\textbackslash{}";
    case '{':
    case '}':
    case '#':
    case '$':
    case '%':
    case '&':
    case '_':
      return std::string{'\\', c};
    case '~':
      return "\\textasciitilde{}";
    case '^':
      return "\\textasciicircum{}";
    case '<':
      return "\\textless{}";
    case '>':
      return "\\textgreater{}";
    case '|':
      return "\\textbar{}";
    default:
      return std::string(1, c);
  }
}

// An ISO 8859-1 text as LaTeX text in UTF-8, without surrounding blanks.
// A control byte, which no font shows, becomes "?".
std::string latex_text(std::string_view latin1) {
  const std::string text = bare(latin1);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0)) {
      out += '?';
    } else if (byte >= 0xA0) {
      out += utf8_text(text.substr(i, 1));
    } else {
      out += escaped_ascii(text[i]);
      if (starts_ligature(text[i]) && i + 1 < text.size() && continues_ligature(text[i + 1])) {
        out += "{}";
      }
    }
  }
  return out;
}

// A cell of the text report's rounding in math mode: "-1.000" -> $-1.000$,
// "0.12e+03" -> $0.12\mathrm{e}{+03}$, "(NaN)" -> $(\mathrm{NaN})$. An
// exponent of three digits has no letter before its sign ("0.10+101"),
// which math mode would set as an addition: it gets the e too.
std::string latex_number(std::string_view plain) {
  // Braced, so that the exponent's sign is not spaced as a binary operator.
  const auto exponent = [](std::string_view signed_digits) {
    return "\\mathrm{e}{" + std::string(signed_digits) + "}";
  };
  std::string out = "$";
  std::size_t i = 0;
  while (i < plain.size()) {
    const bool sign = plain[i] == '+' || plain[i] == '-';
    if (sign && i > 0 && std::isdigit(static_cast<unsigned char>(plain[i - 1]))) {
      out += exponent(plain.substr(i));
      break;
    }
    if (!std::isalpha(static_cast<unsigned char>(plain[i]))) {
      out += plain[i++];
      continue;
    }
    std::size_t end = i;
    while (end < plain.size() && std::isalpha(static_cast<unsigned char>(plain[end]))) ++end;
    const std::string_view word = plain.substr(i, end - i);
    if (word == "e" && end < plain.size() && (plain[end] == '+' || plain[end] == '-')) {
      out += exponent(plain.substr(end));
      break;
    }
    out += "\\mathrm{" + std::string(word) + "}";
    i = end;
  }
  return out + "$";
}

std::string latex_cell(const ModelCell& cell, CellLayout layout, Language language) {
  const std::string plain = plain_cell_text(cell, layout, language);
  if (plain.empty()) return plain;
  if (cell.kind == ModelCell::Kind::fixed || layout == CellLayout::lam_group) {
    return latex_text(plain);
  }
  return latex_number(plain);
}

// The rows of one table, with the environment that holds them.
class LatexTable {
 public:
  LatexTable(std::string column_spec, bool standalone)
      : columns_(column_spec.size()), standalone_(standalone) {
    out_ = standalone ? "\\begin{longtable}{@{}" : "\\begin{tabular}{@{}";
    out_ += column_spec + "@{}}\n\\toprule\n";
  }

  void row(const std::vector<std::string>& cells) {
    std::string line = cells.empty() ? std::string() : cells[0];
    for (std::size_t i = 1; i < columns_; ++i) {
      line += line.empty() ? "&" : " &";
      if (i < cells.size() && !cells[i].empty()) line += " " + cells[i];
    }
    // After the row above's \\, a leading [ or * would be read as its argument.
    if (!line.empty() && (line.front() == '[' || line.front() == '*')) line.insert(0, "{}");
    out_ += line + " \\\\\n";
  }

  // A text across every column: a title, a heading.
  void spanning_row(const std::string& text) {
    out_ += "\\multicolumn{" + std::to_string(columns_) + "}{@{}l@{}}{" + text + "} \\\\\n";
  }

  void rule(std::string_view command) { out_ += std::string(command) + "\n"; }

  // The end of the header: a longtable repeats `repeated` on its next pages.
  void end_header(const std::vector<std::string>& repeated) {
    rule("\\midrule");
    if (!standalone_) return;
    rule("\\endfirsthead");
    rule("\\toprule");
    row(repeated);
    rule("\\midrule");
    rule("\\endhead");
    rule("\\midrule");
    rule("\\endfoot");
    rule("\\bottomrule");
    rule("\\endlastfoot");
  }

  std::string finish() {
    if (!standalone_) rule("\\bottomrule");
    return out_ + (standalone_ ? "\\end{longtable}\n" : "\\end{tabular}\n");
  }

 private:
  std::size_t columns_;
  bool standalone_;
  std::string out_;
};

std::string bold(const std::string& text) {
  return text.empty() ? text : "\\textbf{" + text + "}";
}

std::string block_heading(const ModelBlock& block) {
  switch (block.heading) {
    case ModelBlock::Heading::none:
      return {};
    case ModelBlock::Heading::variable: {
      std::string text = latex_text(block.name);
      const std::string title = latex_text(block.title);
      if (!text.empty() && !title.empty()) text += " --- ";
      return bold(text + title);
    }
    case ModelBlock::Heading::underlined:
    case ModelBlock::Heading::line:
      return bold(latex_text(block.title));
  }
  return {};
}

// "\textit{Log of income} (LINC)", "\textit{Urban area} (URBAN) (Dummy)".
std::string variable_heading(const ModelVariable& variable) {
  const std::string description = latex_text(variable.description);
  std::string text = description.empty() ? description : "\\textit{" + description + "}";
  const auto append = [&text](const std::string& part) {
    if (part.empty()) return;
    if (!text.empty()) text += ' ';
    text += part;
  };
  if (variable.heading == ModelVariable::Heading::description_and_name) {
    const std::string name = latex_text(variable.name);
    if (!name.empty()) append("(" + name + ")");
    append(latex_text(category_type_note(variable.type)));
  }
  return text;
}

void add_variable_rows(LatexTable& table, const ModelVariable& variable, const ReportModel& model) {
  const bool headed = variable.heading != ModelVariable::Heading::none;
  if (headed) {
    table.rule("\\addlinespace");
    table.spanning_row(variable_heading(variable));
  }
  for (const ModelRow& row : variable.rows) {
    if (row.blank_line_before) table.rule("\\addlinespace");
    const std::string label = latex_text(row.label);
    std::vector<std::string> cells = {headed && !label.empty() ? "\\quad " + label : label};
    for (const ModelCell& cell : row.cells) {
      cells.push_back(latex_cell(cell, row.layout, model.language));
    }
    table.row(cells);
  }
}

std::string part_table(const ModelPart& part, const ReportModel& model, bool standalone) {
  LatexTable table("l" + std::string(model.variants.size(), 'r'), standalone);
  const TitleTexts& texts = title_texts(model.language);
  table.spanning_row(bold(latex_text(part.title)));
  if (part.number == 2) table.spanning_row(latex_text(texts.t_note));
  table.rule("\\midrule");
  std::vector<std::string> names = {latex_text(texts.name)};
  for (const ModelVariant& variant : model.variants) names.push_back(latex_text(variant.name));
  table.row(names);
  for (const TitleRow& title : title_rows(model, part.number)) {
    std::vector<std::string> cells = {latex_text(title.label)};
    for (const std::string& value : title.values) cells.push_back(latex_text(value));
    table.row(cells);
  }
  table.end_header(names);
  bool first = true;
  for (const ModelBlock& block : part.blocks) {
    if (const std::string heading = block_heading(block); !heading.empty()) {
      if (!first) table.rule("\\midrule");
      table.spanning_row(heading);
    }
    first = false;
    for (const ModelVariable& variable : block.variables) add_variable_rows(table, variable, model);
  }
  return table.finish();
}

std::string report_tables(const ReportModel& model, bool standalone) {
  std::string out;
  for (const ModelPart& part : model.parts) {
    if (!out.empty()) out += "\n\\bigskip\n\n";
    out += part_table(part, model, standalone);
  }
  return out;
}

std::string listing_tables(const ReportModel& model, bool standalone) {
  const ListingTexts& texts = listing_texts(model.language);
  const std::vector<std::string> header = {latex_text(texts.name), latex_text(texts.description),
                                           latex_text(texts.type)};
  LatexTable blocks("llr", standalone);
  blocks.spanning_row(bold(latex_text(texts.blocks)));
  blocks.rule("\\midrule");
  blocks.row(header);
  blocks.end_header(header);
  for (const ListedBlock& block : model.listed_blocks) {
    if (&block != &model.listed_blocks.front()) blocks.rule("\\addlinespace");
    blocks.row({bold(latex_text(block.name)), bold(latex_text(block.description))});
    for (const ListedCategory& category : block.categories) {
      blocks.row({"\\quad " + latex_text(category.name), latex_text(category.description),
                  "$" + std::to_string(category.type) + "$"});
    }
  }
  std::string out = blocks.finish();
  if (model.listed_matrices.empty()) return out;

  const std::vector<std::string> matrix_header(header.begin(), header.begin() + 2);
  LatexTable matrices("ll", standalone);
  matrices.spanning_row(bold(latex_text(texts.matrices)));
  matrices.rule("\\midrule");
  matrices.row(matrix_header);
  matrices.end_header(matrix_header);
  for (const ListedMatrix& matrix : model.listed_matrices) {
    matrices.row({latex_text(matrix.name), latex_text(matrix.description)});
  }
  return out + "\n\\bigskip\n\n" + matrices.finish();
}

// A whole document for pdflatex around `body`. Latin Modern, when
// installed, gives T1 text as outline fonts that PDF readers can search.
std::string standalone_document(const std::string& body, const ReportModel& model) {
  const bool wide = model.variant_count() > 4;
  std::string out =
      "\\documentclass{article}\n"
      "\\usepackage[utf8]{inputenc}\n"
      "\\usepackage[T1]{fontenc}\n"
      "\\IfFileExists{lmodern.sty}{\\usepackage{lmodern}}{}\n"
      "\\usepackage{booktabs}\n"
      "\\usepackage{longtable}\n";
  out += wide ? "\\usepackage[landscape,margin=1.5cm]{geometry}\n"
              : "\\usepackage[margin=2cm]{geometry}\n";
  out += "\\begin{document}\n";
  if (wide) out += "\\small\n";
  return out + body + "\\end{document}\n";
}

}  // namespace

std::string render_latex(const ReportModel& model, bool standalone) {
  const std::string body =
      model.list_only ? listing_tables(model, standalone) : report_tables(model, standalone);
  return standalone ? standalone_document(body, model) : body;
}

}  // namespace tabvar
