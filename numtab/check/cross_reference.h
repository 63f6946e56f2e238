// A unit's labels in ascending order, each with its definition and its
// references: the cross-reference both printers write.
#pragma once

#include <span>
#include <vector>

#include "numtab/check/label_uses.h"
#include "numtab/check/source_analysis.h"

namespace numtab::check {

struct LabelEntry {
  LabelValue label;
  const LabelDefinition* definition;                  // the first; nullptr when not defined
  std::span<const LabelReference* const> references;  // in source order
};

// Entries point into `unit`, which must outlive the cross-reference.
class CrossReference {
 public:
  explicit CrossReference(const UnitLabels& unit);
  std::span<const LabelEntry> entries() const { return entries_; }

 private:
  std::vector<const LabelReference*> references_;  // by label, then source order
  std::vector<LabelEntry> entries_;
};

}  // namespace numtab::check
