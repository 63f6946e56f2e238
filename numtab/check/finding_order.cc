#include "numtab/check/finding_order.h"

#include <algorithm>
#include <tuple>
#include <type_traits>
#include <utility>

namespace numtab::check {

// Findings are moved about as plain bytes.
static_assert(std::is_trivially_copyable_v<Finding>);

void FindingOrder::sort(std::vector<Finding>& findings) {
  const auto by_place = [](const Finding& a, const Finding& b) { return a.at < b.at; };
  if (std::is_sorted(findings.begin(), findings.end(), by_place)) return;
  keys_.clear();
  for (std::size_t index = 0; index < findings.size(); ++index) {
    const SourcePosition& at = findings[index].at;
    keys_.push_back({at.line, at.column, static_cast<std::uint32_t>(index)});
  }
  std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
    return std::tie(a.line, a.column, a.index) < std::tie(b.line, b.column, b.index);
  });
  sorted_.clear();
  for (const Key& key : keys_) sorted_.push_back(findings[key.index]);
  std::swap(findings, sorted_);
}

}  // namespace numtab::check
