// Findings of the label checks: plain values, made by the checks and
// written by the printers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numtab/check/label_uses.h"
#include "numtab/check/source_position.h"

namespace numtab::check {

enum class Severity : std::uint8_t { error, warning };

enum class FindingCode : std::uint8_t {
  undefined_label,     // error
  duplicate_label,     // error
  format_as_branch,    // error: a FORMAT label as a branch target
  not_a_format,        // error: an executable label used as a format
  bad_label_field,     // error: not a digit or blank
  zero_label,          // error: all digits zero
  unreferenced_label,  // warning
  continuation_label,  // warning: label field on a continuation line
  unclosed_constant,   // warning
};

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
// Whether the finding names a label (undefined, duplicate, unreferenced,
// of the wrong kind), rather than a label field or a constant.
bool is_about_a_label(FindingCode code);
// "undefined-label": the JSON output's name of the code.
std::string_view finding_code_name(FindingCode code);
std::string_view severity_name(Severity severity);

}  // namespace numtab::check
