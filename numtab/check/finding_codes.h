// The kinds of finding the checks make, one entry each: the code's name
// in the outputs, its severity, whether it names a label, and a one-line
// description. Every output that lists the kinds (the JSON codes, the
// rules of a SARIF log, the manual page) takes them from this table.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace numtab::check {

enum class Severity : std::uint8_t { error, warning };

enum class FindingCode : std::uint8_t {
  undefined_label,
  duplicate_label,
  format_as_branch,  // a FORMAT label as a branch target
  not_a_format,      // an executable label used as a format
  bad_label_field,   // not a digit or blank
  zero_label,        // all digits zero
  unreferenced_label,
  continuation_label,  // label field on a continuation line
  unclosed_constant,
  // The flow checks:
  unlabelled_format,
  bad_do_terminal,         // a statement that may not end a DO loop
  computed_go_to_ends_do,  // allowed, but the loop steps on only when no branch is taken
  do_terminal_before,      // the terminal label is defined before the DO
  improper_nesting,        // a DO loop or IF block ends after the block that holds it
  branch_into_loop,
  branch_into_if_block,
  not_a_branch_target,  // a branch to a declaration, ELSE IF or ELSE
  label_too_long,       // a reference of more than five digits
  unreadable_file,      // the file as a whole: no line or column
};

struct FindingCodeDefinition {
  FindingCode code;
  std::string_view name;  // "undefined-label"
  Severity severity;
  // Whether its findings name a label (undefined, duplicate, unreferenced,
  // of the wrong kind), rather than a label field or a constant.
  bool about_a_label;
  // One sentence: "A label is referenced but not defined in its unit."
  std::string_view description;
};

// Every code, in the order of FindingCode.
std::span<const FindingCodeDefinition> finding_codes();
const FindingCodeDefinition& definition_of(FindingCode code);

}  // namespace numtab::check
