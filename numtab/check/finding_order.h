// Puts a unit's findings in the order they are printed: by line and
// column, findings at one place in the order they were found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "numtab/check/findings.h"

namespace numtab::check {

// Findings are large, so small keys are put in order instead (the place,
// and the index as found), and each finding is then moved once, to its
// place. A unit's findings come in a few runs already in order (those of
// its statements, then those of the unit checks and the branches, each
// in source order), so the keys are merged run by run, as a stable sort
// would order them, rather than sorted from scratch. The storage is kept
// for the next unit.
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
  std::vector<Key> merged_;
  std::vector<std::size_t> runs_;  // where each run of keys starts, then the end
  std::vector<std::size_t> merged_runs_;
  std::vector<Finding> sorted_;
};

}  // namespace numtab::check
