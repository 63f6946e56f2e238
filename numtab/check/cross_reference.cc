#include "numtab/check/cross_reference.h"

#include <algorithm>

namespace numtab::check {

CrossReference::CrossReference(const UnitLabels& unit) {
  std::vector<const LabelDefinition*> definitions;
  definitions.reserve(unit.definitions.size());
  for (const LabelDefinition& definition : unit.definitions) definitions.push_back(&definition);
  references_.reserve(unit.references.size());
  for (const LabelReference& reference : unit.references) references_.push_back(&reference);
  // Stable: the first definition and the references' source order stay first.
  std::stable_sort(definitions.begin(), definitions.end(),
                   [](const auto* a, const auto* b) { return a->label < b->label; });
  std::stable_sort(references_.begin(), references_.end(),
                   [](const auto* a, const auto* b) { return a->label < b->label; });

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
