// Helpers every export shares: model texts (ISO 8859-1) as UTF-8, bare
// variant names, numbers at full precision.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tabvar/model/report_model.h"
#include "tabvar/model/table_options.h"
#include "tabvar/model/text.h"

namespace tabvar {

enum class ControlBytes : bool {
  kept,     // JSON escapes them itself
  replaced  // markup and CSV: each control byte becomes U+FFFD
};

// Each ISO 8859-1 byte as its UTF-8 character. Control bytes (below 32,
// 127, 128 to 159) cannot stand in XML or HTML text and trip CSV readers.
std::string utf8_text(std::string_view latin1, ControlBytes control = ControlBytes::replaced);

// The shortest decimal text that reads back to the same double:
// "0.1", "-12.5", "1e+300"; "NaN", "Infinity", "-Infinity" when not finite.
std::string shortest_number(double value);

// A cell of the full table in a paper format (markdown, latex, html,
// docx): the report's rounding unless `style` sets decimals, when numbers
// get that many and t-statistics two ("(3.14)", "[12.35]"); counts as
// integers; the style's decimal mark. Empty when absent.
std::string paper_cell_text(const ModelCell& cell, CellLayout layout, Language language,
                            const NumberStyle& style);

// "fr" or "en".
std::string_view language_code(Language language);

// The cells of the full table, a heading line for each variable and the
// label column counted: what the formats size their documents by, so
// that a large one is written into room reserved once.
std::size_t full_table_cells(const ReportModel& model);

// A row of a part's title block below the variants' names, as the text
// report prints it: model type, version and dependent variable, then in
// PART I, when the card asks for it, the reference variable. Label and
// values are ISO 8859-1, the values bare.
struct TitleRow {
  std::string_view label;
  std::vector<std::string> values;  // one per variant
};
std::vector<TitleRow> title_rows(const ReportModel& model, int part);

// The note of a category of type 3 "(Dummy)" or 2 "(Quasi-dummy)" in the
// report's language: the exports' French says "(Muette)" and
// "(Quasi-muette)" (the text report writes the English in both); empty
// for other types.
std::string_view category_type_note(std::int32_t type, Language language);

// Column and section names of a list-only run's tables, ISO 8859-1.
struct ListingTexts {
  std::string_view blocks;  // "Blocks of variables"
  std::string_view matrices;
  std::string_view name;
  std::string_view description;
  std::string_view type;
};
const ListingTexts& listing_texts(Language language);

}  // namespace tabvar
