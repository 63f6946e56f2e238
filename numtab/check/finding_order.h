// Puts a unit's findings in the order they are printed: by line and
// column, findings at one place in the order they were found.
#pragma once

#include <cstdint>
#include <vector>

#include "numtab/check/findings.h"

namespace numtab::check {

// Findings are large, so small keys are sorted instead (the place, and
// the index as found, which keeps equal places in that order as a stable
// sort would), and each finding is then moved once, to its place. The
// storage is kept for the next unit.
class FindingOrder {
 public:
  void sort(std::vector<Finding>& findings);

 private:
  struct Key {
    std::int64_t line;
    std::int32_t column;
    std::uint32_t index;
  };
  std::vector<Key> keys_;
  std::vector<Finding> sorted_;
};

}  // namespace numtab::check
