#include "numtab/listing/label_sort.h"

#include <algorithm>
#include <cstddef>

namespace numtab {

// The classic heapsort on 1-based positions: first build a heap with the
// largest entry at the root (l walks down from n/2 + 1), then repeatedly
// move the root to the end of the shrinking unsorted range ir.
void sort_labels(std::span<LabelKey> table) {
  const std::size_t n = table.size();
  // The algorithm below reads position 0 for a single entry.
  if (n < 2) return;
  const auto at = [table](std::size_t position) -> LabelKey& { return table[position - 1]; };

  std::size_t l = n / 2 + 1;
  std::size_t ir = n;
  for (;;) {
    LabelKey t = 0;
    if (l > 1) {
      --l;
      t = at(l);
    } else {
      t = at(ir);
      at(ir) = at(1);
      --ir;
      if (ir == 1) {
        at(1) = t;
        return;
      }
    }
    // Sift t down from position l, taking the larger child each time.
    // The right child is compared only when it is in range: as the child
    // itself when there is none, which never counts as larger. Written as
    // a sum, the choice leaves the processor nothing to guess.
    std::size_t i = l;
    std::size_t j = 2 * l;
    while (j <= ir) {
      j += static_cast<std::size_t>(at(j) < at(std::min(j + 1, ir)));
      if (t < at(j)) {
        at(i) = at(j);
        i = j;
        j = 2 * j;
      } else {
        j = ir + 1;
      }
    }
    at(i) = t;
  }
}

}  // namespace numtab
