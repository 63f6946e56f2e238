// Findings of the label checks: plain values, made by the checks and
// written by the printers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numtab/check/finding_codes.h"
#include "numtab/check/label_uses.h"
#include "numtab/check/source_position.h"

namespace numtab::check {

// What the message needs beyond the code and the label is kept with the
// finding, and the text made only when it is printed.
struct Finding {
  SourcePosition at;
  Severity severity;
  FindingCode code;
  LabelValue label;         // 0 when the finding is not about one label
  std::int64_t first_line;  // duplicate_label: the first definition's line
  ReferenceKind use;        // format_as_branch: what the reference was
  char field_character;     // bad_label_field: the character
};

Finding make_finding(FindingCode code, SourcePosition at, LabelValue label = 0);

// "label 30 is referenced but not defined in this unit"
std::string finding_message(const Finding& finding);
// The same, appended to `out`.
void append_finding_message(std::string& out, const Finding& finding);

Severity severity_of(FindingCode code);
// Whether the finding names a label: definition_of(code).about_a_label.
bool is_about_a_label(FindingCode code);
// "undefined-label": definition_of(code).name.
std::string_view finding_code_name(FindingCode code);
std::string_view severity_name(Severity severity);

}  // namespace numtab::check
