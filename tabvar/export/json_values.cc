#include "tabvar/export/json_values.h"

#include <cmath>

#include "tabvar/export/export_text.h"

namespace tabvar {

Json json_text(std::string_view latin1) {
  return utf8_text(latin1, ControlBytes::kept);
}

Json json_number(double value) {
  if (std::isfinite(value)) return value;
  return shortest_number(value);
}

Json json_cell(const ModelCell& cell) {
  switch (cell.kind) {
    case ModelCell::Kind::absent:
      return nullptr;
    case ModelCell::Kind::count:
      return cell.count;
    case ModelCell::Kind::fixed:
      return "fixed";
    case ModelCell::Kind::number:
      return json_number(cell.number);
  }
  return nullptr;
}

}  // namespace tabvar
