// The builders of the three parts of the report model and what they share.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "record_io/record_reader.h"
#include "tabvar/input/run_tables.h"
#include "tabvar/model/report_model.h"

namespace tabvar {

// The number of value blocks: NEQ, none when the card asks for none.
inline int variant_count(const ControlCard& card) {
  return card.NEQ > 0 ? card.NEQ : 0;
}

inline Language language_of(const ControlCard& card) {
  return card.NVS == 0 ? Language::french : Language::english;
}

// A fixed-width text without its trailing blanks.
inline std::string trimmed_text(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1));
}

template <std::size_t N>
std::string trimmed_text(const std::array<char, N>& text) {
  return trimmed_text(std::string_view(text.data(), N));
}

// A row whose label stands on one line at `indent`, in a field of `width`
// columns (the label's own length when 0).
ModelRow labelled_row(std::string_view key, std::string_view label, int indent, int width,
                      CellLayout layout);

// A row whose cells continue the row above, without a label.
ModelRow continuation_row(std::string_view key, CellLayout layout);

ModelPart build_presented_statistics(const RunTables& tables, record_io::RecordReader& file);
ModelPart build_parameters(const RunTables& tables);
ModelPart build_general_statistics(const RunTables& tables);

}  // namespace tabvar
