#include "numtab/check/cross_reference.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace numtab::check {

namespace {

// Labels have at most five digits (kTooLongLabel stands for more), so
// two stable counting passes of nine bits each sort them, equal labels
// staying in source order, in time linear in their number.
constexpr unsigned kDigitBits = 9;
constexpr std::size_t kBuckets = std::size_t{1} << kDigitBits;
static_assert(kTooLongLabel < (LabelValue{1} << (2 * kDigitBits)));

// Sorts items by label, keeping source order among equal labels.
template <class Item>
std::vector<const Item*> by_label(const std::vector<Item>& items) {
  std::vector<const Item*> sorted(items.size());
  LabelValue largest = 0;
  for (const Item& item : items) largest = std::max(largest, item.label);
  if (largest >= kBuckets * kBuckets) {
    // No analysis makes such a label; whoever builds a unit by hand may.
    for (std::size_t index = 0; index < items.size(); ++index) sorted[index] = &items[index];
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Item* a, const Item* b) { return a->label < b->label; });
    return sorted;
  }
  std::array<std::uint32_t, kBuckets> low{};
  std::array<std::uint32_t, kBuckets> high{};
  for (const Item& item : items) {
    ++low[item.label % kBuckets];
    ++high[item.label / kBuckets];
  }
  std::uint32_t low_next = 0;
  std::uint32_t high_next = 0;
  for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
    low_next += std::exchange(low[bucket], low_next);
    high_next += std::exchange(high[bucket], high_next);
  }
  std::vector<const Item*> by_low(items.size());
  for (const Item& item : items) by_low[low[item.label % kBuckets]++] = &item;
  for (const Item* item : by_low) sorted[high[item->label / kBuckets]++] = item;
  return sorted;
}

}  // namespace

CrossReference::CrossReference(const UnitLabels& unit) : references_(by_label(unit.references)) {
  const std::vector<const LabelDefinition*> definitions = by_label(unit.definitions);
  auto definition = definitions.begin();
  auto reference = references_.begin();
  while (definition != definitions.end() || reference != references_.end()) {
    LabelValue label = kTooLongLabel + 1;
    if (definition != definitions.end()) label = (*definition)->label;
    if (reference != references_.end()) label = std::min(label, (*reference)->label);
    LabelEntry entry{label, nullptr, {}};
    if (definition != definitions.end() && (*definition)->label == label) {
      entry.definition = *definition;
      while (definition != definitions.end() && (*definition)->label == label) ++definition;
    }
    const auto first = reference;
    while (reference != references_.end() && (*reference)->label == label) ++reference;
    entry.references = std::span<const LabelReference* const>(first, reference);
    entries_.push_back(entry);
  }
}

}  // namespace numtab::check
