// Where something stands in a fixed-form source: 1-based line and column.
#pragma once

#include <charconv>
#include <compare>
#include <cstdint>
#include <string>

namespace numtab::check {

struct SourcePosition {
  std::int64_t line = 0;
  std::int32_t column = 0;
  auto operator<=>(const SourcePosition&) const = default;
};

// Appends the decimal digits of `number` without a temporary string.
inline void append_number(std::string& out, std::int64_t number) {
  char digits[20];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
}

}  // namespace numtab::check
