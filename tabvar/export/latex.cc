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
//
// Everything is appended to one output string: the largest report has
// tens of thousands of cells.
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

// Appends `c` as LaTeX text reads it back.
void append_escaped_ascii(std::string& out, char c) {
  switch (c) {
    case '\\':
      out += "\\textbackslash{}";
      return;
    case '{':
    case '}':
    case '#':
    case '$':
    case '%':
    case '&':
    case '_':
      out += '\\';
      out += c;
      return;
    case '~':
      out += "\\textasciitilde{}";
      return;
    case '^':
      out += "\\textasciicircum{}";
      return;
    case '<':
      out += "\\textless{}";
      return;
    case '>':
      out += "\\textgreater{}";
      return;
    case '|':
      out += "\\textbar{}";
      return;
    default:
      out += c;
  }
}

// Appends an ISO 8859-1 text as LaTeX text in UTF-8, without surrounding
// blanks. A control byte, which no font shows, becomes "?".
void append_latex_text(std::string& out, std::string_view latin1) {
  const auto first = latin1.find_first_not_of(' ');
  if (first == std::string_view::npos) return;
  const std::string_view text = latin1.substr(first, latin1.find_last_not_of(' ') - first + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0)) {
      out += '?';
    } else if (byte >= 0xA0) {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    } else {
      append_escaped_ascii(out, text[i]);
      if (starts_ligature(text[i]) && i + 1 < text.size() && continues_ligature(text[i + 1])) {
        out += "{}";
      }
    }
  }
}

std::string latex_text(std::string_view latin1) {
  std::string out;
  append_latex_text(out, latin1);
  return out;
}

// Appends a cell of the text report's rounding in math mode: "-1.000" ->
// $-1.000$, "0.12e+03" -> $0.12\mathrm{e}{+03}$, "(NaN)" ->
// $(\mathrm{NaN})$. An exponent of three digits has no letter before its
// sign ("0.10+101"), which math mode would set as an addition: it gets the
// e too.
void append_latex_number(std::string& out, std::string_view plain) {
  // Braced, so that the exponent's sign is not spaced as a binary operator.
  const auto append_exponent = [&out](std::string_view signed_digits) {
    out += "\\mathrm{e}{";
    out += signed_digits;
    out += '}';
  };
  const auto is_sign = [](char c) { return c == '+' || c == '-'; };
  out += '$';
  std::size_t i = 0;
  while (i < plain.size()) {
    if (!std::isalpha(static_cast<unsigned char>(plain[i]))) {
      if (is_sign(plain[i]) && i > 0 && std::isdigit(static_cast<unsigned char>(plain[i - 1]))) {
        append_exponent(plain.substr(i));
        break;
      }
      out += plain[i++];
      continue;
    }
    std::size_t end = i;
    while (end < plain.size() && std::isalpha(static_cast<unsigned char>(plain[end]))) ++end;
    const std::string_view word = plain.substr(i, end - i);
    if (word == "e" && end < plain.size() && is_sign(plain[end])) {
      append_exponent(plain.substr(end));
      break;
    }
    out += "\\mathrm{";
    out += word;
    out += '}';
    i = end;
  }
  out += '$';
}

void append_latex_cell(std::string& out, const ModelCell& cell, CellLayout layout,
                       Language language) {
  const std::string plain = plain_cell_text(cell, layout, language);
  if (plain.empty()) return;
  if (cell.kind == ModelCell::Kind::fixed || layout == CellLayout::lam_group) {
    append_latex_text(out, plain);
  } else {
    append_latex_number(out, plain);
  }
}

// The rows of one table, with the environment that holds them, appended
// to `out`. A row's cells are written by functions that append their
// text; an empty cell appends nothing.
class LatexTable {
 public:
  LatexTable(std::string& out, std::string_view column_format, bool standalone)
      : out_(out), columns_(column_format.size()), standalone_(standalone) {
    out_ += standalone ? "\\begin{longtable}{@{}" : "\\begin{tabular}{@{}";
    out_ += column_format;
    out_ += "@{}}\n\\toprule\n";
  }

  template <typename Write>
  void start_row(Write&& write) {
    const std::size_t start = out_.size();
    write(out_);
    // After the row above's \\, a leading [ or * would be read as its argument.
    if (out_.size() > start && (out_[start] == '[' || out_[start] == '*')) {
      out_.insert(start, "{}");
    }
    row_empty_ = out_.size() == start;
    cells_ = 1;
  }

  template <typename Write>
  void cell(Write&& write) {
    out_ += row_empty_ ? "& " : " & ";
    row_empty_ = false;
    const std::size_t start = out_.size();
    write(out_);
    if (out_.size() == start) out_.pop_back();  // no blank before nothing
    ++cells_;
  }

  // Ends the row, its missing cells empty.
  void end_row() {
    while (cells_ < columns_) cell([](std::string&) {});
    out_ += " \\\\\n";
  }

  void row(const std::vector<std::string>& cells) {
    const auto text = [](const std::string& cell) {
      return [&cell](std::string& out) { out += cell; };
    };
    start_row(text(cells.empty() ? std::string() : cells[0]));
    for (std::size_t i = 1; i < cells.size(); ++i) cell(text(cells[i]));
    end_row();
  }

  // A text across every column: a title, a heading.
  void spanning_row(std::string_view text) {
    out_ += "\\multicolumn{" + std::to_string(columns_) + "}{@{}l@{}}{";
    out_ += text;
    out_ += "} \\\\\n";
  }

  void rule(std::string_view command) {
    out_ += command;
    out_ += '\n';
  }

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

  void finish() {
    if (!standalone_) rule("\\bottomrule");
    out_ += standalone_ ? "\\end{longtable}\n" : "\\end{tabular}\n";
  }

 private:
  std::string& out_;
  std::size_t columns_;
  bool standalone_;
  std::size_t cells_ = 0;  // of the row being written
  bool row_empty_ = true;  // nothing written in it yet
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
    table.start_row([&](std::string& out) {
      const std::size_t start = out.size();
      append_latex_text(out, row.label);
      if (headed && out.size() > start) out.insert(start, "\\quad ");
    });
    for (const ModelCell& cell : row.cells) {
      table.cell(
          [&](std::string& out) { append_latex_cell(out, cell, row.layout, model.language); });
    }
    table.end_row();
  }
}

void append_part_table(std::string& out, const ModelPart& part, const ReportModel& model,
                       bool standalone) {
  LatexTable table(out, "l" + std::string(model.variants.size(), 'r'), standalone);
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
  table.finish();
}

void append_report_tables(std::string& out, const ReportModel& model, bool standalone) {
  for (const ModelPart& part : model.parts) {
    if (part.number > 1) out += "\n\\bigskip\n\n";
    append_part_table(out, part, model, standalone);
  }
}

void append_listing_tables(std::string& out, const ReportModel& model, bool standalone) {
  const ListingTexts& texts = listing_texts(model.language);
  const std::vector<std::string> header = {latex_text(texts.name), latex_text(texts.description),
                                           latex_text(texts.type)};
  LatexTable blocks(out, "llr", standalone);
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
  blocks.finish();
  if (model.listed_matrices.empty()) return;

  out += "\n\\bigskip\n\n";
  const std::vector<std::string> matrix_header(header.begin(), header.begin() + 2);
  LatexTable matrices(out, "ll", standalone);
  matrices.spanning_row(bold(latex_text(texts.matrices)));
  matrices.rule("\\midrule");
  matrices.row(matrix_header);
  matrices.end_header(matrix_header);
  for (const ListedMatrix& matrix : model.listed_matrices) {
    matrices.row({latex_text(matrix.name), latex_text(matrix.description)});
  }
  matrices.finish();
}

// The preamble of a whole document for pdflatex. Latin Modern, when
// installed, gives T1 text as outline fonts that PDF readers can search.
void append_standalone_preamble(std::string& out, const ReportModel& model) {
  const bool wide = model.variant_count() > 4;
  out +=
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
}

// About what the tables take: a row is some 25 bytes a column.
std::size_t expected_size(const ReportModel& model) {
  std::size_t rows = 0;
  for (const ModelPart& part : model.parts) {
    for (const ModelBlock& block : part.blocks) {
      for (const ModelVariable& variable : block.variables) rows += variable.rows.size() + 1;
    }
  }
  return 4096 + rows * 25 * (model.variants.size() + 2);
}

}  // namespace

std::string render_latex(const ReportModel& model, const ExportOptions& options) {
  const bool standalone = options.standalone;
  std::string out;
  out.reserve(expected_size(model));
  if (standalone) append_standalone_preamble(out, model);
  if (model.list_only) {
    append_listing_tables(out, model, standalone);
  } else {
    append_report_tables(out, model, standalone);
  }
  if (standalone) out += "\\end{document}\n";
  return out;
}

}  // namespace tabvar
