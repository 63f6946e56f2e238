#include "numtab/check/findings.h"

#include <cstdio>

namespace numtab::check {

namespace {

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

// 'X' for a printable character, \xHH for any other byte.
std::string shown(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x20 && byte < 0x7f) return std::string("'") + c + "'";
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

}  // namespace

Finding make_finding(FindingCode code, SourcePosition at, LabelValue label) {
  return {at, severity_of(code), code, label, 0, ReferenceKind::go_to, ' '};
}

std::string finding_message(const Finding& finding) {
  std::string message;
  append_finding_message(message, finding);
  return message;
}

void append_finding_message(std::string& out, const Finding& finding) {
  const auto label = [&out, &finding] {
    out += "label ";
    if (finding.label == kTooLongLabel) {
      out += "of more than five digits";
    } else {
      append_number(out, finding.label);
    }
  };
  switch (finding.code) {
    case FindingCode::undefined_label:
      label();
      out += " is referenced but not defined in this unit";
      return;
    case FindingCode::duplicate_label:
      label();
      out += " is defined a second time; first defined at line ";
      append_number(out, finding.first_line);
      return;
    case FindingCode::format_as_branch:
      label();
      out += " is a FORMAT statement, not the target of ";
      out += use_of(finding.use);
      return;
    case FindingCode::not_a_format:
      label();
      out += " is used as a format but is not a FORMAT statement";
      return;
    case FindingCode::bad_label_field:
      out += "label field holds " + shown(finding.field_character) +
             ", which is neither a digit nor a blank";
      return;
    case FindingCode::zero_label:
      out += "label field holds only zeros, which is not a label";
      return;
    case FindingCode::unreferenced_label:
      label();
      out += " is never referenced in this unit";
      return;
    case FindingCode::continuation_label:
      out += "label field of a continuation line is not blank";
      return;
    case FindingCode::unclosed_constant:
      out += "character constant is not closed at the end of its statement";
      return;
  }
}

Severity severity_of(FindingCode code) {
  return definition_of(code).severity;
}

bool is_about_a_label(FindingCode code) {
  return definition_of(code).about_a_label;
}

std::string_view finding_code_name(FindingCode code) {
  return definition_of(code).name;
}

std::string_view severity_name(Severity severity) {
  return severity == Severity::error ? "error" : "warning";
}

}  // namespace numtab::check
