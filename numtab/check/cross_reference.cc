#include "numtab/check/cross_reference.h"

#include <algorithm>
#include <cstdint>

namespace numtab::check {

namespace {

// Sorts items by label, keeping source order among equal labels: each key
// is the label above the item's index, so one plain sort is stable.
template <class Item>
std::vector<const Item*> by_label(const std::vector<Item>& items) {
  std::vector<std::uint64_t> keys;
  keys.reserve(items.size());
  for (std::size_t index = 0; index < items.size(); ++index) {
    keys.push_back(std::uint64_t{items[index].label} << 32 | index);
  }
  std::sort(keys.begin(), keys.end());
  std::vector<const Item*> sorted;
  sorted.reserve(items.size());
  for (const std::uint64_t key : keys) sorted.push_back(&items[key & 0xFFFFFFFFu]);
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
