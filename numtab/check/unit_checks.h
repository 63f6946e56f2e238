// The findings of one complete unit: labels referenced but not defined,
// defined twice, never referenced, or of the wrong kind for their use.
#pragma once

#include <vector>

#include "numtab/check/findings.h"
#include "numtab/check/source_analysis.h"

namespace numtab::check {

// Appends the unit's findings to `findings`, in the order of its
// definitions and references.
void check_unit(const UnitLabels& unit, std::vector<Finding>& findings);

}  // namespace numtab::check
