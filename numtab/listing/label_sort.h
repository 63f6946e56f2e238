// Sorting of a module's label table.
#pragma once

#include <span>

#include "numtab/listing/label.h"

namespace numtab {

// Heapsort in place into ascending label_less order, with no storage
// beyond one entry. Equal entries are identical bytes, so the lack of
// stability cannot show.
void sort_labels(std::span<Label> table);

}  // namespace numtab
