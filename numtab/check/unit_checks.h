// The findings of one complete unit: labels referenced but not defined,
// defined twice, never referenced, or of the wrong kind for their use.
#pragma once

#include <cstdint>
#include <vector>

#include "numtab/check/findings.h"
#include "numtab/check/source_analysis.h"

namespace numtab::check {

// Checks unit after unit with one table indexed by label value, which
// is cleared label by label rather than allocated for each unit.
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
  std::vector<Defined> labels_;  // by label value
};

}  // namespace numtab::check
