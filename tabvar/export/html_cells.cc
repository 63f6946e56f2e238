#include "tabvar/export/html_cells.h"

#include <algorithm>

#include "tabvar/export/markup_escape.h"
#include "tabvar/model/cell_text.h"

namespace tabvar {

// A number's text holds digits, signs, a point, e, brackets or the name of
// a non-finite value: nothing that markup would need escaped.
void append_decimal_split(std::string& out, std::string_view plain) {
  if (plain.empty()) return;
  const auto point = std::min(plain.find('.'), plain.size());
  out.append(plain.substr(0, point));
  out += "<span class=\"f\">";
  out.append(plain.substr(point));
  out += "</span>";
}

void append_value_cell(std::string& out, const ModelCell& cell, CellLayout layout,
                       Language language) {
  out += "<td>";
  if (cell.kind != ModelCell::Kind::absent) {
    const std::string plain = plain_cell_text(cell, layout, language);
    if (cell.kind == ModelCell::Kind::fixed || layout == CellLayout::lam_group) {
      append_escaped(out, plain);
    } else {
      append_decimal_split(out, plain);
    }
  }
  out += "</td>";
}

}  // namespace tabvar
