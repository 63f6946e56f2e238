/*
 * Renders the prepared ReportModel straight into records by building each line in a string,
 * without layouts for the body. place writes an indent and a text cut or padded to an exact width.
 * write_report writes four empty records and a rule line, then for each part a title block, a
 * rule, the body and another rule. write_part_body walks the blocks, their variables and the
 * variables' rows. One string buffer is reused for every record of a part.
 */
#include "tabvar/report/report.h"

#include <string>
#include <string_view>

#include "tabvar/model/cell_text.h"
#include "tabvar/report/rule_line.h"
#include "tabvar/report/title_block.h"
#include "tabvar/report/underline.h"
#include "tabvar/report/variable_heading.h"

namespace tabvar {

namespace {

// Labels fill columns 1 to 48, and the first value block starts at column 49.
constexpr std::size_t kLabelArea = 48;

// `text` from column indent + 1 in a field of `width` columns.
void place(std::string& record, int indent, std::string_view text, int width) {
  // Example: indent 3, text "Income", width 35 gives 3 blanks, the 6 letters and 29 blanks, so the
  // field ends at column 38. A text longer than the width is cut at the width.
  record.append(static_cast<std::size_t>(indent), ' ');
  record.append(text.substr(0, static_cast<std::size_t>(width)));
  if (static_cast<int>(text.size()) < width) {
    record.append(static_cast<std::size_t>(width) - text.size(), ' ');
  }
}

// A row: its label lines, the last one followed by the cells from column
// 49. A row without cells ends after its label, as its layout would.
void write_row(const ModelRow& row, const ReportModel& model, record_io::RecordWriter& out,
               std::string& record) {
  // blank_line_before yields the empty record that a leading "/" gives in a layout.
  if (row.blank_line_before) out.put_record({});
  record.clear();
  const std::size_t lines = row.label_lines.size();
  for (std::size_t i = 0; i < lines; ++i) {
    const LabelLine& line = row.label_lines[i];
    place(record, line.indent, line.text, line.width);
    // Every label line but the last is written at once; the last stays in the buffer so that the
    // cells can follow it on the same record.
    if (i + 1 < lines) {
      out.put_record(record);
      record.clear();
    }
  }
  if (!row.cells.empty()) {
    // resize pads a shorter label to 48 columns and also cuts off any label text past column 48.
    record.resize(kLabelArea, ' ');
    for (const ModelCell& cell : row.cells) {
      // Each cell is formatted with the row's layout and the report language.
      const Cell text = text_cell(cell, row.layout, model.language);
      record.append(text.data(), text.size());
    }
  }
  out.put_record(record);
}

// "(/,3X,A35,2X,A8)" or, without the name, "(/,3X,A35)".
void write_variable_heading_row(const ModelVariable& variable, record_io::RecordWriter& out,
                                std::string& record) {
  // The empty record stands for the "/" of the layout.
  out.put_record({});
  record.clear();
  place(record, 3, variable.description, 35);
  if (variable.heading == ModelVariable::Heading::description_and_name) {
    place(record, 2, variable.name, 8);
  }
  out.put_record(record);
}

void write_block_heading(const ModelBlock& block, record_io::RecordWriter& out) {
  switch (block.heading) {
    case ModelBlock::Heading::none:
      return;
    case ModelBlock::Heading::variable:
      write_variable_heading(out, block.name, block.title);
      return;
    case ModelBlock::Heading::underlined:
      out.put_record({});
      out.put_record(" " + block.title);
      // The underline is as long as the title string, one dash per character.
      out.put_record(" " + std::string(block.title.size(), '-'));
      return;
    case ModelBlock::Heading::line:
      out.put_record({});
      out.put_record(" " + block.title);
      return;
  }
}

}  // namespace

void write_part_body(const ModelPart& part, const ReportModel& model,
                     record_io::RecordWriter& out) {
  std::string record;
  for (const ModelBlock& block : part.blocks) {
    write_block_heading(block, out);
    for (const ModelVariable& variable : block.variables) {
      // The underline row is written only together with the heading row.
      if (variable.heading != ModelVariable::Heading::none) {
        write_variable_heading_row(variable, out, record);
        write_underline_row(out, variable.type, variable.name);
      }
      for (const ModelRow& row : variable.rows) write_row(row, model, out, record);
    }
  }
}

void write_report(const ReportModel& model, record_io::RecordWriter& out) {
  for (int line = 0; line < 4; ++line) out.put_record({});  // "(/,/,/)"
  // The rule text depends only on the number of variants, so it is built once and reused for all
  // rules of the report.
  const RuleLayoutText rule = make_rule_layout_text(model.variant_count());
  write_rule_line(out, rule);
  for (const ModelPart& part : model.parts) {
    write_title_block(out, model, part.number);
    write_rule_line(out, rule);
    write_part_body(part, model, out);
    write_rule_line(out, rule);
  }
}

}  // namespace tabvar
