// The findings of one complete unit: labels referenced but not defined,
// defined twice, never referenced, or of the wrong kind for their use.
#pragma once

#include <cstdint>
#include <vector>

#include "numtab/check/findings.h"
#include "numtab/check/label_map.h"
#include "numtab/check/source_analysis.h"

namespace numtab::check {

// Checks unit after unit with one table of the unit's labels, which is
// cleared rather than allocated for each unit.
class UnitChecker {
 public:
  // Appends the unit's findings to `findings`, in the order of its
  // definitions and references.
  void check(const UnitLabels& unit, std::vector<Finding>& findings);

 private:
  struct Defined {
    std::uint32_t first = 0;  // index of the first definition + 1; 0: none
    bool referenced = false;
  };
  LabelMap<Defined> labels_;
};

}  // namespace numtab::check
