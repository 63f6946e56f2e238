// Sorting of a module's label table into ascending order of the keys.
// Equal keys are identical labels, so whether a sort is stable cannot
// show.
#pragma once

#include <span>
#include <vector>

#include "numtab/listing/label.h"

namespace numtab {

// A radix sort on the keys' five bytes (insertion for short tables),
// whose scratch storage is kept from one module to the next.
class LabelSorter {
 public:
  void sort(std::span<LabelKey> table);

 private:
  std::vector<LabelKey> scratch_;
};

// The same, with storage of its own: for a single table.
void sort_labels(std::span<LabelKey> table);

}  // namespace numtab
