#include "numtab/check/cross_reference.h"

#include <map>

namespace numtab::check {

std::vector<LabelEntry> cross_reference(const UnitLabels& unit) {
  std::map<LabelValue, LabelEntry> entries;
  const auto entry = [&entries](LabelValue label) -> LabelEntry& {
    return entries.try_emplace(label, LabelEntry{label, nullptr, {}}).first->second;
  };
  for (const LabelDefinition& definition : unit.definitions) {
    LabelEntry& labelled = entry(definition.label);
    if (labelled.definition == nullptr) labelled.definition = &definition;
  }
  for (const LabelReference& reference : unit.references) {
    entry(reference.label).references.push_back(&reference);
  }
  std::vector<LabelEntry> result;
  result.reserve(entries.size());
  for (auto& [label, labelled] : entries) result.push_back(std::move(labelled));
  return result;
}

}  // namespace numtab::check
