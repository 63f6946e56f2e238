// A unit's labels in ascending order, each with its definition and its
// references: the cross-reference both printers write.
#pragma once

#include <vector>

#include "numtab/check/label_uses.h"
#include "numtab/check/source_analysis.h"

namespace numtab::check {

struct LabelEntry {
  LabelValue label;
  const LabelDefinition* definition;              // the first; nullptr when not defined
  std::vector<const LabelReference*> references;  // in source order
};

// Entries point into `unit`, which must outlive them.
std::vector<LabelEntry> cross_reference(const UnitLabels& unit);

}  // namespace numtab::check
