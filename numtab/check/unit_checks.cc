/*
 * Checks one unit's labels in three passes over one table: the definitions record where each label
 * is first defined, the references are matched against that table, and a second walk of the
 * definitions finds labels that no reference reached. The table is cleared at the end, ready for
 * the next unit.
 */
#include "numtab/check/unit_checks.h"

namespace numtab::check {

void UnitChecker::check(const UnitLabels& unit, std::vector<Finding>& findings) {
  for (std::size_t index = 0; index < unit.definitions.size(); ++index) {
    const LabelDefinition& definition = unit.definitions[index];
    Defined& entry = labels_[definition.label];
    // Storing index + 1 keeps 0 free to mean no definition yet, so the definition at index 0
    // stores 1.
    if (entry.first == 0) {
      entry.first = static_cast<std::uint32_t>(index + 1);
      continue;
    }
    Finding duplicate = make_finding(FindingCode::duplicate_label, definition.at, definition.label);
    // A duplicate names the line of the first definition, so a third definition is also reported
    // against the first one, not the second.
    duplicate.first_line = unit.definitions[entry.first - 1].at.line;
    findings.push_back(duplicate);
  }
  for (const LabelReference& reference : unit.references) {
    // No label has more than five digits: label-too-long said so already.
    if (reference.label == kTooLongLabel) continue;
    Defined* const entry = labels_.find(reference.label);
    if (entry == nullptr || entry->first == 0) {
      findings.push_back(make_finding(FindingCode::undefined_label, reference.at, reference.label));
      continue;
    }
    entry->referenced = true;
    const bool is_format = unit.definitions[entry->first - 1].is_format;
    const TargetNeed need = target_need(reference.kind);
    if (need == TargetNeed::executable && is_format) {
      Finding branch = make_finding(FindingCode::format_as_branch, reference.at, reference.label);
      branch.use = reference.kind;
      findings.push_back(branch);
    } else if (need == TargetNeed::format && !is_format) {
      findings.push_back(make_finding(FindingCode::not_a_format, reference.at, reference.label));
    }
  }
  for (std::size_t index = 0; index < unit.definitions.size(); ++index) {
    const LabelDefinition& definition = unit.definitions[index];
    const Defined& entry = *labels_.find(definition.label);
    // Only the first definition of a label can be reported as unreferenced, so a label that is
    // defined twice and never used gives one such finding.
    if (entry.first == index + 1 && !entry.referenced) {
      findings.push_back(
          make_finding(FindingCode::unreferenced_label, definition.at, definition.label));
    }
  }
  labels_.clear();
}

}  // namespace numtab::check
