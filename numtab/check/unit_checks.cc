#include "numtab/check/unit_checks.h"

#include <string>
#include <unordered_map>

namespace numtab::check {

namespace {

std::string label_text(LabelValue label) {
  return label == kTooLongLabel ? "of more than five digits" : std::to_string(label);
}

// "the target of a GO TO": what a branch to a FORMAT statement was.
std::string_view use_of(ReferenceKind kind) {
  switch (kind) {
    case ReferenceKind::go_to:
    case ReferenceKind::computed_go_to:
    case ReferenceKind::assigned_go_to:
      return "a GO TO";
    case ReferenceKind::arithmetic_if:
      return "an arithmetic IF";
    case ReferenceKind::do_loop:
      return "a DO";
    case ReferenceKind::err:
      return "ERR=";
    case ReferenceKind::end:
      return "END=";
    case ReferenceKind::eor:
      return "EOR=";
    case ReferenceKind::alternate_return:
      return "an alternate return";
    case ReferenceKind::assign:
    case ReferenceKind::format:
      break;
  }
  return "a branch";
}

Finding finding(FindingCode code, SourcePosition at, LabelValue label, std::string message) {
  return {at, severity_of(code), code, label, std::move(message)};
}

}  // namespace

void check_unit(const UnitLabels& unit, std::vector<Finding>& findings) {
  struct Defined {
    const LabelDefinition* first;
    bool referenced;
  };
  std::unordered_map<LabelValue, Defined> defined;
  for (const LabelDefinition& definition : unit.definitions) {
    const auto [entry, inserted] =
        defined.try_emplace(definition.label, Defined{&definition, false});
    if (!inserted) {
      findings.push_back(finding(FindingCode::duplicate_label, definition.at, definition.label,
                                 "label " + label_text(definition.label) +
                                     " is defined a second time; first defined at line " +
                                     std::to_string(entry->second.first->at.line)));
    }
  }
  for (const LabelReference& reference : unit.references) {
    const std::string label = label_text(reference.label);
    const auto entry = defined.find(reference.label);
    if (entry == defined.end()) {
      findings.push_back(finding(FindingCode::undefined_label, reference.at, reference.label,
                                 "label " + label + " is referenced but not defined in this unit"));
      continue;
    }
    entry->second.referenced = true;
    const bool is_format = entry->second.first->is_format;
    const TargetNeed need = target_need(reference.kind);
    if (need == TargetNeed::executable && is_format) {
      findings.push_back(finding(FindingCode::format_as_branch, reference.at, reference.label,
                                 "label " + label + " is a FORMAT statement, not the target of " +
                                     std::string(use_of(reference.kind))));
    } else if (need == TargetNeed::format && !is_format) {
      findings.push_back(
          finding(FindingCode::not_a_format, reference.at, reference.label,
                  "label " + label + " is used as a format but is not a FORMAT statement"));
    }
  }
  for (const LabelDefinition& definition : unit.definitions) {
    const Defined& entry = defined.at(definition.label);
    if (entry.first == &definition && !entry.referenced) {
      findings.push_back(
          finding(FindingCode::unreferenced_label, definition.at, definition.label,
                  "label " + label_text(definition.label) + " is never referenced in this unit"));
    }
  }
}

}  // namespace numtab::check
