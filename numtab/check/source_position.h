// Where something stands in a fixed-form source: 1-based line and column.
#pragma once

#include <compare>
#include <cstdint>

namespace numtab::check {

struct SourcePosition {
  std::int64_t line = 0;
  std::int32_t column = 0;
  auto operator<=>(const SourcePosition&) const = default;
};

}  // namespace numtab::check
