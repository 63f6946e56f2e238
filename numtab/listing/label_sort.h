// Sorting of a module's label table.
#pragma once

#include <span>

#include "numtab/listing/label.h"

namespace numtab {

// Heapsort in place into ascending order of the keys, with no storage
// beyond one entry. Equal keys are identical labels, so the lack of
// stability cannot show.
void sort_labels(std::span<LabelKey> table);

}  // namespace numtab
