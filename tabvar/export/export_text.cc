/*
 * Holds the text helpers the exports share: Latin-1 to UTF-8 conversion, round-trip numbers,
 * paper-format cell texts, a count of the full table's cells, a part's title rows, and fixed
 * strings in the report's language. Each function works only on its arguments and keeps no state
 * between calls.
 */
#include "tabvar/export/export_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "tabvar/model/cell_text.h"
#include "tabvar/model/labels.h"
#include "tabvar/model/readable_number.h"

namespace tabvar {

std::string utf8_text(std::string_view latin1, ControlBytes control) {
  // Most texts are printable ASCII, which is their own UTF-8.
  const bool plain = std::all_of(latin1.begin(), latin1.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F;
  });
  // Otherwise each byte becomes at most two bytes, for example é (0xE9) becomes C3 A9. A replaced
  // control byte takes three bytes, so such text may grow beyond the reserved room.
  if (plain) return std::string(latin1);
  std::string text;
  text.reserve(2 * latin1.size());
  for (const char c : latin1) {
    // With ControlBytes::kept, a control byte goes through append_utf8 like any other byte.
    if (is_control_byte(c) && control == ControlBytes::replaced) {
      text += "\xEF\xBF\xBD";
    } else {
      append_utf8(text, c);
    }
  }
  return text;
}

std::string shortest_number(double value) {
  // Non-finite values are spelled out here, because to_chars would write "nan" or "inf" for them.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  // Called without a format, to_chars gives the shortest round-trip text, and any double's
  // shortest form fits in 32 bytes.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string paper_cell_text(const ModelCell& cell, CellLayout layout, Language language,
                            const NumberStyle& style) {
  if (!style.decimals || cell.kind != ModelCell::Kind::number) {
    return with_decimal_mark(plain_cell_text(cell, layout, language), style.mark);
  }
  // t-statistics keep two decimals whatever the style asks for: with decimals 3, a t of 3.14159
  // gives "(3.14)".
  switch (layout) {
    case CellLayout::t_statistic:
      return "(" + fixed_decimals(cell.number, 2, style.mark) + ")";
    case CellLayout::t_against_one:
      return "[" + fixed_decimals(cell.number, 2, style.mark) + "]";
    default:
      return fixed_decimals(cell.number, *style.decimals, style.mark);
  }
}

std::string_view language_code(Language language) {
  return language == Language::french ? "fr" : "en";
}

std::size_t full_table_cells(const ReportModel& model) {
  std::size_t cells = 0;
  for (const ModelPart& part : model.parts) {
    for (const ModelBlock& block : part.blocks) {
      for (const ModelVariable& variable : block.variables) {
        // A variable's heading line plus its rows, multiplied by the label column plus one column
        // per variant. For example, two variables with three rows each and four variants give 2 ×
        // 4 × 5 = 40.
        cells += (variable.rows.size() + 1) * (model.variants.size() + 1);
      }
    }
  }
  return cells;
}

std::vector<TitleRow> title_rows(const ReportModel& model, int part) {
  const TitleTexts& texts = title_texts(model.language);
  std::vector<TitleRow> rows = {{texts.model_type, {}}, {texts.version, {}}, {texts.dependent, {}}};
  // The reference row sits at index 3, so it is filled only when part is 1 and the model asks for
  // it.
  const bool with_reference = part == 1 && model.reference_row;
  if (with_reference) rows.push_back({texts.reference, {}});
  for (const ModelVariant& variant : model.variants) {
    rows[0].values.push_back(bare(variant.model_type));
    rows[1].values.push_back(std::to_string(variant.version));
    rows[2].values.push_back(bare(variant.dependent));
    if (with_reference) rows[3].values.push_back(bare(variant.reference));
  }
  return rows;
}

std::string_view category_type_note(std::int32_t type, Language language) {
  const bool french = language == Language::french;
  if (type == 3) return french ? "(Muette)" : "(Dummy)";
  if (type == 2) return french ? "(Quasi-muette)" : "(Quasi-dummy)";
  // Any type other than 2 or 3 gets an empty note.
  return {};
}

const ListingTexts& listing_texts(Language language) {
  static constexpr ListingTexts kEnglish{"Blocks of variables", "Matrices", "Name", "Description",
                                         "Type"};
  static constexpr ListingTexts kFrench{"Blocs de variables", "Matrices", "Nom", "Description",
                                        "Type"};
  return language == Language::french ? kFrench : kEnglish;
}

}  // namespace tabvar
