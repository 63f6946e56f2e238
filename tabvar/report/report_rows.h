// The row kinds that more than one part of the report writes: labels in
// positions 1 to 48, then one 10-position value block per variant.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "record_io/record_writer.h"
#include "tabvar/input/run_tables.h"
#include "tabvar/report/value_cell.h"

namespace tabvar {

// One cell per variant; only the first n are written.
using CellRow = std::array<Cell, kMaxVariants>;

inline CellRow blank_cell_row() {
  CellRow row;
  row.fill(kBlankCell);
  return row;
}

// The number of value blocks: NEQ, none when the card asks for none.
inline int variant_count(const ControlCard& card) {
  return card.NEQ > 0 ? card.NEQ : 0;
}

// NVS 0 is French; the input side admits only 0 and 1.
inline bool english_report(const ControlCard& card) {
  return card.NVS != 0;
}

template <std::size_t N>
std::string_view text_of(const std::array<char, N>& text) {
  return std::string_view(text.data(), N);
}

inline bool is_blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// Writes `layout` with the leading values followed by the first n cells,
// each as an A10 field.
void write_labelled_cells(record_io::RecordWriter& out, const record_io::Layout& layout,
                          std::initializer_list<record_io::Value> leading, const CellRow& cells,
                          int variants);

// "(/,3X,A35,2X,A8,10A10)" with a description and a name and no cells:
// an empty line, the description at 4 to 38 and the name at 41 to 48.
void write_description_row(record_io::RecordWriter& out, const Description& description,
                           const Name& name);

// "(/,3X,A35,2X,A8,10A10)" with a description only: the line ends at 38.
void write_description_only_row(record_io::RecordWriter& out, const Description& description);

// "(5X,A35,8X,10A10)": a statistic label at 6 to 40, cells from 49.
void write_statistic_row(record_io::RecordWriter& out, const Label& label, const CellRow& cells,
                         int variants);

// "(48X,10A10)": cells from 49 under the row above.
void write_continuation_row(record_io::RecordWriter& out, const CellRow& cells, int variants);

// The heteroskedasticity heading that opens the block in PART I and in
// PART II: an empty line, the title from position 2, 18 dashes under it.
void write_heteroskedasticity_heading(record_io::RecordWriter& out, bool english);

// Writes `layout` with one value per variant, value_of(variant) each.
template <typename ValueOf>
void write_variant_values(record_io::RecordWriter& out, const record_io::Layout& layout,
                          const RunTables& tables, ValueOf value_of) {
  const int variants = variant_count(tables.card);
  std::vector<record_io::Value> values;
  values.reserve(static_cast<std::size_t>(variants));
  for (int j = 0; j < variants; ++j) values.emplace_back(value_of(tables.variants[j]));
  record_io::write_records(out, layout, values);
}

}  // namespace tabvar
