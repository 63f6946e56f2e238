#include "numtab/check/findings.h"

namespace numtab::check {

Severity severity_of(FindingCode code) {
  switch (code) {
    case FindingCode::unreferenced_label:
    case FindingCode::continuation_label:
    case FindingCode::unclosed_constant:
      return Severity::warning;
    default:
      return Severity::error;
  }
}

std::string_view finding_code_name(FindingCode code) {
  switch (code) {
    case FindingCode::undefined_label:
      return "undefined-label";
    case FindingCode::duplicate_label:
      return "duplicate-label";
    case FindingCode::format_as_branch:
      return "format-as-branch";
    case FindingCode::not_a_format:
      return "not-a-format";
    case FindingCode::bad_label_field:
      return "bad-label-field";
    case FindingCode::zero_label:
      return "zero-label";
    case FindingCode::unreferenced_label:
      return "unreferenced-label";
    case FindingCode::continuation_label:
      return "continuation-label";
    case FindingCode::unclosed_constant:
      return "unclosed-constant";
  }
  return "";
}

std::string_view severity_name(Severity severity) {
  return severity == Severity::error ? "error" : "warning";
}

}  // namespace numtab::check
