// Texts put into a document after it is written: a start tag that needs
// sizes only the rest of the document tells, for example. Each byte of
// the document moves once, within the space it already holds when its
// capacity allows, so that a large page is not copied into a new one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tabvar {

struct TextInsertion {
  std::size_t at;  // an offset of the document before any insertion
  std::string text;
};

// Puts every text at its offset, in the order given; the offsets must not
// decrease and must be within the document.
void insert_texts(std::string& document, const std::vector<TextInsertion>& insertions);

}  // namespace tabvar
