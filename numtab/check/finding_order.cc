/*
 * Stably orders a unit's findings by line, then column. It finds the runs already in order, merges
 * them bottom-up two at a time on small keys, and copies each finding once at the end.
 */
#include "numtab/check/finding_order.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace numtab::check {

// Findings are moved about as plain bytes.
static_assert(std::is_trivially_copyable_v<Finding>);

void FindingOrder::sort(std::vector<Finding>& findings) {
  const auto by_place = [](const Finding& a, const Finding& b) { return a.at < b.at; };
  // When the findings are already in order, for example when they form a single run, nothing is
  // touched.
  if (std::is_sorted(findings.begin(), findings.end(), by_place)) return;
  const auto before = [](const Key& a, const Key& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  };
  keys_.clear();
  runs_.clear();
  for (std::size_t index = 0; index < findings.size(); ++index) {
    const SourcePosition& at = findings[index].at;
    const Key key{at.line, at.column, static_cast<std::uint32_t>(index)};
    if (keys_.empty() || before(key, keys_.back())) runs_.push_back(index);
    keys_.push_back(key);
  }
  runs_.push_back(keys_.size());
  // Adjacent runs merged in pairs, the earlier one first where places
  // are equal, until one run is left.
  merged_.resize(keys_.size());
  // runs_ holds each run's start plus the end, so more than two entries means more than one run
  // remains.
  while (runs_.size() > 2) {
    merged_runs_.clear();
    std::size_t run = 0;
    for (; run + 2 < runs_.size(); run += 2) {
      const auto first = keys_.begin() + static_cast<std::ptrdiff_t>(runs_[run]);
      const auto middle = keys_.begin() + static_cast<std::ptrdiff_t>(runs_[run + 1]);
      const auto last = keys_.begin() + static_cast<std::ptrdiff_t>(runs_[run + 2]);
      // On ties std::merge takes from the first range, which keeps findings at one place in the
      // order they were found.
      std::merge(first, middle, middle, last,
                 merged_.begin() + static_cast<std::ptrdiff_t>(runs_[run]), before);
      merged_runs_.push_back(runs_[run]);
    }
    if (run + 1 < runs_.size()) {
      // An odd run out: carried over as it is.
      std::copy(keys_.begin() + static_cast<std::ptrdiff_t>(runs_[run]),
                keys_.begin() + static_cast<std::ptrdiff_t>(runs_[run + 1]),
                merged_.begin() + static_cast<std::ptrdiff_t>(runs_[run]));
      merged_runs_.push_back(runs_[run]);
    }
    merged_runs_.push_back(keys_.size());
    // Swapping the buffers keeps both allocations alive for the next pass and the next unit.
    std::swap(keys_, merged_);
    std::swap(runs_, merged_runs_);
  }
  sorted_.clear();
  // Each finding is copied once, through its key's index. The swap leaves the old vector's storage
  // in sorted_ for reuse.
  for (const Key& key : keys_) sorted_.push_back(findings[key.index]);
  std::swap(findings, sorted_);
}

}  // namespace numtab::check
