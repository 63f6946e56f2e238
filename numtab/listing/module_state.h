// What numtab knows about the module being read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "numtab/listing/label_collection.h"

namespace numtab {

struct ModuleState {
  std::int64_t number = 1;  // counted over the whole run, never reset
  std::int64_t lines = 0;   // every kind of line, the end line included
  LabelTable labels;

  // After the module's report: the next line read opens the next module.
  void close() {
    lines = 0;
    labels.clear();
    ++number;
  }
};

// Counts are kept in 64 bits so that no input can make them wrap; the
// record fields are 32-bit integers. Any count beyond that range is far
// too wide for its I3 or I5 field and prints as asterisks either way.
inline std::int32_t count_field(std::int64_t count) {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace numtab
