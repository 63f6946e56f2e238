#include "tabvar/model/cell_text.h"

#include <cmath>
#include <span>
#include <string_view>

#include "record_io/number_format.h"
#include "record_io/prepared_write.h"
#include "tabvar/model/labels.h"
#include "tabvar/model/text.h"

namespace tabvar {

namespace {

using record_io::compile_layout;
using record_io::PreparedWrite;

// The cell layouts in a 10-column field, and wide enough for any double
// (the largest has 309 integer digits) for the plain texts; each compiled
// once and prepared for its one value.
struct CellLayouts {
  explicit CellLayouts(int w)
      : exponent(compile_layout("(D" + std::to_string(w) + ".2)")),
        fixed(compile_layout("(F" + std::to_string(w) + ".3)")),
        fixed_two(compile_layout("(F" + std::to_string(w) + ".2)")),
        count(compile_layout("(I" + std::to_string(w) + ")")),
        t_statistic(compile_layout("(' (',F" + std::to_string(w - 3) + ".2,')')")),
        t_against_one(compile_layout("(' [',F" + std::to_string(w - 3) + ".2,']')")),
        t_against_one_large(compile_layout("(' [',F" + std::to_string(w - 3) + ".0,']')")) {}
  PreparedWrite exponent, fixed, fixed_two, count, t_statistic, t_against_one, t_against_one_large;
  // The LAM labels write 9 positions and leave the 10th blank.
  PreparedWrite lam_one_digit{compile_layout("('    LAM ',I1)")};
  PreparedWrite lam_two_digits{compile_layout("('   LAM ',I2)")};
};

constexpr int kCellWidth = 10;
constexpr int kWideWidth = 340;

const CellLayouts& cell_layouts() {
  static const CellLayouts layouts(kCellWidth);
  return layouts;
}

const CellLayouts& wide_layouts() {
  static const CellLayouts layouts(kWideWidth);
  return layouts;
}

const PreparedWrite& layout_for(const CellLayouts& layouts, CellLayout layout,
                                const ModelCell& cell) {
  switch (layout) {
    case CellLayout::exponent:
      return layouts.exponent;
    case CellLayout::fixed:
      return layouts.fixed;
    case CellLayout::fixed_two:
      return layouts.fixed_two;
    case CellLayout::count:
      return layouts.count;
    case CellLayout::t_statistic:
      return layouts.t_statistic;
    case CellLayout::t_against_one:
      // Large statistics drop their decimals so that they still fit the
      // bracket; NaN fails the comparison and takes the same form.
      return std::fabs(cell.number) < 999.0 ? layouts.t_against_one : layouts.t_against_one_large;
    case CellLayout::lam_group:
      return cell.count < 10 ? layouts.lam_one_digit : layouts.lam_two_digits;
  }
  return layouts.fixed;
}

record_io::Value value_of(const ModelCell& cell) {
  if (cell.kind == ModelCell::Kind::count) return cell.count;
  return cell.number;
}

Cell format_cell(const PreparedWrite& layout, record_io::Value value) {
  Cell cell;
  layout.write(cell, value);
  return cell;
}

// A number in the layouts that nearly every cell takes, written by the
// conversions those layouts' default edits use, without walking the
// layout: D10.2, F10.3, F10.2 and (F7.2). False for the other layouts.
bool write_common_number(double value, CellLayout layout, Cell& cell) {
  const std::span<char> all(cell);
  switch (layout) {
    case CellLayout::exponent:
      record_io::format_exponent(value, 2, all);
      return true;
    case CellLayout::fixed:
      record_io::format_fixed(value, 3, all);
      return true;
    case CellLayout::fixed_two:
      record_io::format_fixed(value, 2, all);
      return true;
    case CellLayout::t_statistic:
      cell[0] = ' ';
      cell[1] = '(';
      record_io::format_fixed(value, 2, all.subspan(2, 7));
      cell[9] = ')';
      return true;
    default:
      return false;
  }
}

}  // namespace

Cell exponent_cell(double value) {
  return text_cell(ModelCell::of_number(value), CellLayout::exponent, Language::english);
}

Cell fixed_cell(double value) {
  return text_cell(ModelCell::of_number(value), CellLayout::fixed, Language::english);
}

Cell t_statistic_cell(double value) {
  return text_cell(ModelCell::of_number(value), CellLayout::t_statistic, Language::english);
}

Cell t_against_one_cell(double value) {
  return text_cell(ModelCell::of_number(value), CellLayout::t_against_one, Language::english);
}

Cell lam_cell(std::int32_t group) {
  return text_cell(ModelCell::of_count(group), CellLayout::lam_group, Language::english);
}

std::string_view cell_layout_name(CellLayout layout) {
  switch (layout) {
    case CellLayout::exponent:
      return "D10.2";
    case CellLayout::fixed:
      return "F10.3";
    case CellLayout::fixed_two:
      return "F10.2";
    case CellLayout::count:
      return "I10";
    case CellLayout::t_statistic:
      return "(F7.2)";
    case CellLayout::t_against_one:
      return "[F7.2]";
    case CellLayout::lam_group:
      return "LAM";
  }
  return "";
}

Cell text_cell(const ModelCell& cell, CellLayout layout, Language language) {
  switch (cell.kind) {
    case ModelCell::Kind::absent:
      return kBlankCell;
    case ModelCell::Kind::fixed: {
      Cell text = kBlankCell;
      const std::string_view word = fixed_cell_text(language);
      word.copy(text.data(), text.size());
      return text;
    }
    case ModelCell::Kind::number: {
      Cell text;
      if (write_common_number(cell.number, layout, text)) return text;
      break;
    }
    case ModelCell::Kind::count:
      break;
  }
  return format_cell(layout_for(cell_layouts(), layout, cell), value_of(cell));
}

std::string plain_cell_text(const ModelCell& cell, CellLayout layout, Language language) {
  switch (cell.kind) {
    case ModelCell::Kind::absent:
      return {};
    case ModelCell::Kind::fixed:
      return bare(fixed_cell_text(language));
    case ModelCell::Kind::number:
    case ModelCell::Kind::count:
      break;
  }
  // The 10-column cell already holds the whole value unless it overflowed
  // into asterisks or cut the name of a non-finite value; only then is the
  // value written again in a wide field.
  const Cell narrow = text_cell(cell, layout, language);
  const std::string_view narrow_text(narrow.data(), narrow.size());
  const bool whole = layout == CellLayout::lam_group ||
                     (narrow_text.find('*') == std::string_view::npos &&
                      (cell.kind == ModelCell::Kind::count || std::isfinite(cell.number)));
  std::string wide;
  if (!whole) {
    wide.assign(kWideWidth, ' ');
    layout_for(wide_layouts(), layout, cell).write(wide, value_of(cell));
  }
  std::string_view value = bare_view(whole ? narrow_text : std::string_view(wide));
  // "(   3.14)": the blanks inside the bracket go too.
  std::string plain;
  plain.reserve(value.size() + 1);
  if (!value.empty() && (value.front() == '(' || value.front() == '[')) {
    plain += value.front();
    value = bare_view(value.substr(1));
  }
  plain += value;
  // D10.2 writes "0.12D+03", and "0.10+101" when the exponent has three
  // digits; both read as e notation here.
  if (layout == CellLayout::exponent) {
    const auto letter = plain.find('D');
    if (letter != std::string::npos) {
      plain[letter] = 'e';
    } else {
      const auto sign = plain.find_last_of("+-");
      if (sign != std::string::npos && sign > 0) plain.insert(sign, 1, 'e');
    }
  }
  return plain;
}

}  // namespace tabvar
