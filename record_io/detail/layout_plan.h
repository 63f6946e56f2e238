// What a layout's compilation settles once for the reads and writes that
// apply it, so that each of them does not work it out again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "record_io/layout.h"

namespace record_io::detail {

// A data field of a layout whose whole pass stays in one record: the
// index of its item and the 0-based column where the field starts.
struct FieldPlace {
  std::uint32_t item;
  std::size_t column;
};

struct LayoutPlan {
  // For a layout made only of data descriptors, literals, nX and Tn (no
  // slash, no group) and holding data: its fields in processing order,
  // repeat counts expanded, each with the column it starts at. Empty for
  // any other layout. A read or write of no more values than this needs
  // neither a walk of the items nor a second record.
  std::vector<FieldPlace> single_record_fields;
};

struct LayoutAccess {
  static const LayoutPlan& plan(const Layout& layout) { return *layout.plan_; }
};

inline const std::vector<FieldPlace>& single_record_fields(const Layout& layout) {
  return LayoutAccess::plan(layout).single_record_fields;
}

}  // namespace record_io::detail
