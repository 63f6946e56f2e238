// LaTeX of the full table: one longtable per PART (those --parts keeps),
// so that a long part continues on the next page with the variants'
// names repeated, as a fragment and in the standalone document alike.
// Booktabs rules; the part's title (and PART II's note on its
// t-statistics) across the top rows; the header names the variants and
// gives the title rows; then the part's rows, a block's heading in bold, a
// variable's description and name in italics above its rows, which are
// indented.
//
// Numbers keep the text report's rounding ("$0.12\mathrm{e}{+03}$",
// "(3.14)") unless --digits sets their decimals, with the table's
// decimal mark, and line up on it in dcolumn columns (latex_columns.h);
// words ("Fixed", "LAM 1") are centred. The labels' column takes the
// width the numbers leave (an estimate from the texts, in ems) and
// breaks long labels into lines; titles and headings break within it too. Up to three variants the
// rows are \small, up to seven \footnotesize, beyond that \scriptsize; more than five turn the
// page: the standalone document's, or in a fragment a landscape environment (pdflscape).
//
// --title: a bold line above the first table; --note: a paragraph after
// the last; --caption and --latex-label: the first longtable's \caption
// and \label (a longtable is not put in a float).
//
// A list-only run: a table of the blocks and their categories, and one of
// the matrices (tabulars in a fragment, longtables standalone).
//
// Everything is appended to one output string: the largest report has
// tens of thousands of cells.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tabvar/export/export.h"
#include "tabvar/export/export_text.h"
#include "tabvar/export/latex_columns.h"
#include "tabvar/export/latex_document.h"
#include "tabvar/export/latex_table.h"
#include "tabvar/export/latex_text.h"
#include "tabvar/model/labels.h"
#include "tabvar/model/summary_table.h"
#include "tabvar/model/text.h"

namespace tabvar {

namespace {

constexpr int kMaxPortraitVariants = 5;
constexpr int kMaxSmallVariants = 3;
constexpr int kMaxFootnoteVariants = 7;
constexpr std::string_view kPortrait = "margin=2cm";  // the standalone page

// What a part's cells are set in: the dcolumn of each variant.
struct PartColumns {
  std::vector<DecimalColumn> values;
  std::string label;   // the labels' column: ">{\raggedright...}p{...}"
  std::string format;  // the longtable's column format
  // Every cell's text, row by row, as the columns were measured from
  // them: the rows are written from these, not made again.
  std::vector<std::string> texts;
};

std::string block_heading(const ModelBlock& block) {
  switch (block.heading) {
    case ModelBlock::Heading::none:
      return {};
    case ModelBlock::Heading::variable: {
      std::string text = latex_text(block.name);
      const std::string title = latex_text(block.title);
      if (!text.empty() && !title.empty()) text += " --- ";
      return latex_bold(text + title);
    }
    case ModelBlock::Heading::underlined:
    case ModelBlock::Heading::line:
      return latex_bold(latex_text(block.title));
  }
  return {};
}

// "\textit{Log of income} (LINC)", "\textit{Urban area} (URBAN) (Dummy)".
std::string variable_heading(const ModelVariable& variable, Language language) {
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
    append(latex_text(category_type_note(variable.type, language)));
  }
  return text;
}

// Words in a column of numbers: a fixed parameter, a LAMBDA(X) group.
bool is_word(const ModelCell& cell, CellLayout layout) {
  return cell.kind == ModelCell::Kind::fixed || layout == CellLayout::lam_group;
}

std::string ems_text(double ems) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", ems);
  return buffer;
}

class ReportTables {
 public:
  ReportTables(std::string& out, const ReportModel& model, const ExportOptions& options)
      : out_(out),
        model_(model),
        options_(options),
        numbers_{options.table.digits, decimal_mark(options.table, model.language)} {}

  void write_part(const ModelPart& part, bool first) {
    const PartColumns columns = part_columns(part);
    // Every longtable steps the table counter: the first keeps its number
    // when it has a caption or a label (put in its first head, where the
    // counter is its own), the others give it back.
    const bool numbered = first && !(options_.caption.empty() && options_.latex_label.empty());
    // Titles and headings break into lines within the labels' width.
    LatexTable table(out_, LatexTable::Kind::longtable, columns.format, model_.variants.size() + 1,
                     "@{}" + columns.label + "@{}");
    if (numbered && !options_.caption.empty()) {
      table.caption_row(caption_and_label(options_.caption, options_.latex_label));
    }
    const std::string label = numbered && options_.caption.empty()
                                  ? "\\label{" + latex_label_key(options_.latex_label) + "}"
                                  : "";
    const TitleTexts& texts = title_texts(model_.language);
    table.spanning_row(label + latex_bold(latex_text(part.title)));
    if (part.number == 2) table.spanning_row(latex_text(texts.t_note));
    table.rule("\\midrule");
    std::vector<std::string> names = {latex_text(texts.name)};
    for (const ModelVariant& variant : model_.variants) {
      names.push_back(centred_cell(latex_text(variant.name)));
    }
    table.row(names);
    for (const TitleRow& title : title_rows(model_, part.number)) {
      std::vector<std::string> cells = {latex_text(title.label)};
      for (const std::string& value : title.values) {
        cells.push_back(value.empty() ? value : centred_cell(latex_text(value)));
      }
      table.row(cells);
    }
    table.end_header(names);
    std::size_t next_text = 0;
    bool first_block = true;
    for (const ModelBlock& block : part.blocks) {
      if (const std::string heading = block_heading(block); !heading.empty()) {
        if (!first_block) table.rule("\\midrule");
        table.spanning_row(heading);
      }
      first_block = false;
      for (const ModelVariable& variable : block.variables) {
        add_variable_rows(table, variable, columns, next_text);
      }
    }
    table.finish();
    if (!numbered) out_ += "\\addtocounter{table}{-1}\n";
  }

 private:
  std::string& out_;
  const ReportModel& model_;
  const ExportOptions& options_;
  NumberStyle numbers_;

  std::string cell_text(const ModelCell& cell, CellLayout layout) const {
    return paper_cell_text(cell, layout, model_.language, numbers_);
  }

  PartColumns part_columns(const ModelPart& part) const {
    PartColumns columns{
        std::vector<DecimalColumn>(model_.variants.size(), DecimalColumn(numbers_.mark)),
        {},
        {},
        {}};
    for (std::size_t j = 0; j < model_.variants.size(); ++j) {
      columns.values[j].add_spanning_width(estimated_text_width(bare(model_.variants[j].name)));
    }
    for (const TitleRow& title : title_rows(model_, part.number)) {
      for (std::size_t j = 0; j < title.values.size() && j < columns.values.size(); ++j) {
        columns.values[j].add_spanning_width(estimated_text_width(title.values[j]));
      }
    }
    for (const ModelBlock& block : part.blocks) {
      for (const ModelVariable& variable : block.variables) {
        for (const ModelRow& row : variable.rows) {
          for (std::size_t j = 0; j < row.cells.size(); ++j) {
            std::string& text = columns.texts.emplace_back(cell_text(row.cells[j], row.layout));
            if (j >= columns.values.size()) continue;
            if (is_word(row.cells[j], row.layout)) {
              columns.values[j].add_spanning_width(estimated_text_width(text));
            } else {
              columns.values[j].add_number(text);
            }
          }
        }
      }
    }
    // The space between columns: two for each variant, and one more where
    // a centred cell (\multicolumn{1}{c}) ends the last column.
    double values_width = 0.0;
    for (const DecimalColumn& column : columns.values) values_width += column.estimated_width();
    columns.label = ">{\\raggedright\\arraybackslash}p{\\dimexpr\\linewidth-" +
                    ems_text(values_width) + "em-" +
                    std::to_string(2 * model_.variants.size() + 1) + "\\tabcolsep\\relax}";
    columns.format = columns.label;
    for (const DecimalColumn& column : columns.values) columns.format += column.column_type();
    return columns;
  }

  // `next_text`: the first of the variable's texts in columns.texts.
  void add_variable_rows(LatexTable& table, const ModelVariable& variable,
                         const PartColumns& columns, std::size_t& next_text) const {
    const bool headed = variable.heading != ModelVariable::Heading::none;
    if (headed) {
      table.rule("\\addlinespace");
      table.spanning_row(variable_heading(variable, model_.language));
    }
    for (const ModelRow& row : variable.rows) {
      if (row.blank_line_before) table.rule("\\addlinespace");
      table.start_row([&](std::string& out) {
        const std::size_t start = out.size();
        append_latex_text(out, row.label);
        if (headed && out.size() > start) out.insert(start, "\\quad ");
      });
      for (std::size_t j = 0; j < row.cells.size(); ++j) {
        table.cell([&](std::string& out) {
          const std::string& text = columns.texts[next_text++];
          if (text.empty()) return;
          if (is_word(row.cells[j], row.layout)) {
            out += centred_cell(latex_text(text));
          } else if (j < columns.values.size()) {
            columns.values[j].append_cell(out, text);
          }
        });
      }
      table.end_row();
    }
  }
};

std::string_view font_size(int variants) {
  if (variants <= kMaxSmallVariants) return "\\small";
  if (variants <= kMaxFootnoteVariants) return "\\footnotesize";
  return "\\scriptsize";
}

std::vector<std::string_view> report_packages(bool landscape) {
  std::vector<std::string_view> packages = {"booktabs", "longtable", "array", "dcolumn"};
  if (landscape) packages.push_back("pdflscape");
  return packages;
}

void append_report(std::string& out, const ReportModel& model, const ExportOptions& options) {
  const bool landscape = model.variant_count() > kMaxPortraitVariants;
  // The standalone page is turned whole; a fragment turns its own pages.
  const bool turned_here = landscape && !options.standalone;
  out += turned_here ? "\\begin{landscape}\n" : "\\begingroup\n";
  out += font_size(model.variant_count());
  out += "\n\\setlength{\\tabcolsep}{0.35em}\n";
  if (!options.table.title.empty()) {
    out += "\\noindent\\textbf{" + latex_text(options.table.title) + "}\\par\n";
  }
  ReportTables tables(out, model, options);
  bool first = true;
  for (const ModelPart& part : model.parts) {
    if (!part.included) continue;
    tables.write_part(part, first);
    first = false;
  }
  if (!options.table.note.empty()) {
    out += "\\noindent " + latex_text(options.table.note) + "\\par\n";
  }
  out += turned_here ? "\\end{landscape}\n" : "\\endgroup\n";
}

void append_listing_tables(std::string& out, const ReportModel& model, LatexTable::Kind kind) {
  const ListingTexts& texts = listing_texts(model.language);
  const std::vector<std::string> header = {latex_text(texts.name), latex_text(texts.description),
                                           latex_text(texts.type)};
  LatexTable blocks(out, kind, "llr", 3);
  blocks.spanning_row(latex_bold(latex_text(texts.blocks)));
  blocks.rule("\\midrule");
  blocks.row(header);
  blocks.end_header(header);
  for (const ListedBlock& block : model.listed_blocks) {
    if (&block != &model.listed_blocks.front()) blocks.rule("\\addlinespace");
    blocks.row({latex_bold(latex_text(block.name)), latex_bold(latex_text(block.description))});
    for (const ListedCategory& category : block.categories) {
      blocks.row({"\\quad " + latex_text(category.name), latex_text(category.description),
                  "$" + std::to_string(category.type) + "$"});
    }
  }
  blocks.finish();
  if (model.listed_matrices.empty()) return;

  out += "\n\\bigskip\n\n";
  const std::vector<std::string> matrix_header(header.begin(), header.begin() + 2);
  LatexTable matrices(out, kind, "ll", 2);
  matrices.spanning_row(latex_bold(latex_text(texts.matrices)));
  matrices.rule("\\midrule");
  matrices.row(matrix_header);
  matrices.end_header(matrix_header);
  for (const ListedMatrix& matrix : model.listed_matrices) {
    matrices.row({latex_text(matrix.name), latex_text(matrix.description)});
  }
  matrices.finish();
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
  std::string out;
  out.reserve(expected_size(model));
  if (model.list_only) {
    if (options.standalone) {
      append_standalone_preamble(out, {"booktabs", "longtable"}, kPortrait);
    }
    append_listing_tables(
        out, model, options.standalone ? LatexTable::Kind::longtable : LatexTable::Kind::tabular);
  } else {
    const bool landscape = model.variant_count() > kMaxPortraitVariants;
    if (options.standalone) {
      append_standalone_preamble(out, report_packages(false),
                                 landscape ? "landscape,margin=1.5cm" : kPortrait);
    } else {
      append_package_comment(out, "Full table", report_packages(landscape));
    }
    append_report(out, model, options);
  }
  if (options.standalone) out += "\\end{document}\n";
  return out;
}

}  // namespace tabvar
