#include "tabvar/export/docx_text_width.h"

namespace tabvar {

int docx_text_width(std::string_view xml) {
  // Numbers and most labels hold no entity and are summed byte by byte.
  int twips = 0;
  bool entity = false;
  for (const char c : xml) {
    twips += kByteTwips[static_cast<unsigned char>(c)];
    entity = entity || c == '&';
  }
  if (!entity) return twips;
  twips = 0;
  bool in_entity = false;
  for (const char c : xml) {
    if (in_entity) {
      in_entity = c != ';';
      continue;
    }
    twips += kByteTwips[static_cast<unsigned char>(c)];
    in_entity = c == '&';
  }
  return twips;
}

}  // namespace tabvar
