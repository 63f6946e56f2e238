#include "tabvar/export/text_insertion.h"

#include <cstring>
#include <stdexcept>

namespace tabvar {

void insert_texts(std::string& document, const std::vector<TextInsertion>& insertions) {
  std::size_t added = 0;
  std::size_t previous = 0;
  for (const TextInsertion& insertion : insertions) {
    if (insertion.at < previous || insertion.at > document.size()) {
      throw std::logic_error("insert_texts: offsets out of order or past the document");
    }
    previous = insertion.at;
    added += insertion.text.size();
  }
  const std::size_t old_size = document.size();
  document.resize(old_size + added);
  char* const data = document.data();
  // From the last insertion back: the bytes after it move by all that is
  // inserted before them, then its text goes just in front of them.
  std::size_t end = old_size;
  std::size_t shift = added;
  for (auto insertion = insertions.rbegin(); insertion != insertions.rend(); ++insertion) {
    const std::size_t at = insertion->at;
    std::memmove(data + at + shift, data + at, end - at);
    shift -= insertion->text.size();
    std::memcpy(data + at + shift, insertion->text.data(), insertion->text.size());
    end = at;
  }
}

}  // namespace tabvar
