/*
 * Holds the one table of finding kinds and answers lookups into it. Each entry sits at the index
 * equal to its FindingCode's value, and a compile-time check enforces that. Because of this,
 * definition_of reads an entry directly instead of searching, and finding_codes hands out the
 * whole table in code order for the outputs that list every kind.
 */
#include "numtab/check/finding_codes.h"

#include <array>
#include <cstddef>

namespace numtab::check {

namespace {

using enum FindingCode;
using enum Severity;

// Adding a FindingCode means adding its entry at the matching position here, or the static_assert
// below stops the build. The fourth field is false for eight kinds: bad-label-field, zero-label,
// continuation-label, unclosed-constant, unlabelled-format, improper-nesting, label-too-long and
// unreadable-file. All the others carry true.
constexpr std::array kCodes = {
    FindingCodeDefinition{undefined_label, "undefined-label", error, true,
                          "A label is referenced but not defined in its unit."},
    FindingCodeDefinition{duplicate_label, "duplicate-label", error, true,
                          "A label is defined a second time in its unit."},
    FindingCodeDefinition{format_as_branch, "format-as-branch", error, true,
                          "The label of a FORMAT statement is the target of a branch, a DO, "
                          "ERR=, END=, EOR= or an alternate return."},
    FindingCodeDefinition{not_a_format, "not-a-format", error, true,
                          "A label used as a format is not that of a FORMAT statement."},
    FindingCodeDefinition{bad_label_field, "bad-label-field", error, false,
                          "The label field holds a character that is neither a digit nor a "
                          "blank."},
    FindingCodeDefinition{zero_label, "zero-label", error, false,
                          "The label field holds only zeros, which is not a label."},
    FindingCodeDefinition{unreferenced_label, "unreferenced-label", warning, true,
                          "A label is never referenced in its unit."},
    FindingCodeDefinition{continuation_label, "continuation-label", warning, false,
                          "The label field of a continuation line is not blank."},
    FindingCodeDefinition{unclosed_constant, "unclosed-constant", warning, false,
                          "A character constant is not closed at the end of its statement."},
    FindingCodeDefinition{unlabelled_format, "unlabelled-format", error, false,
                          "A FORMAT statement has no label, so nothing can use it."},
    FindingCodeDefinition{bad_do_terminal, "bad-do-terminal", error, true,
                          "A DO loop ends on a statement that may not end one."},
    FindingCodeDefinition{computed_go_to_ends_do, "computed-go-to-ends-do", warning, true,
                          "A DO loop ends on a computed GO TO."},
    FindingCodeDefinition{do_terminal_before, "do-terminal-before", error, true,
                          "The terminal label of a DO is defined before the DO statement."},
    FindingCodeDefinition{improper_nesting, "improper-nesting", error, false,
                          "A DO loop or IF block does not end before the one that holds it."},
    FindingCodeDefinition{branch_into_loop, "branch-into-loop", error, true,
                          "A branch enters the range of a DO loop from outside it."},
    FindingCodeDefinition{branch_into_if_block, "branch-into-if-block", error, true,
                          "A branch enters a block of an IF construct from outside it."},
    FindingCodeDefinition{not_a_branch_target, "not-a-branch-target", error, true,
                          "A branch names the label of a declaration, ELSE IF or ELSE."},
    FindingCodeDefinition{label_too_long, "label-too-long", error, false,
                          "A label reference has more than five digits."},
    FindingCodeDefinition{unreadable_file, "unreadable-file", error, false,
                          "A file cannot be opened, or reading it fails before its end."},
};

// Runs at compile time and fails on the first entry whose code's numeric value differs from its
// index. For example, it would fail if unreadable_file, value 18, sat at index 17.
constexpr bool in_code_order() {
  for (std::size_t i = 0; i < kCodes.size(); ++i) {
    if (static_cast<std::size_t>(kCodes[i].code) != i) return false;
  }
  return true;
}
static_assert(in_code_order(), "one entry per finding code, in the order of FindingCode");

}  // namespace

// The span views the namespace-scope constexpr array, which has static storage, so the span stays
// valid for the whole run.
std::span<const FindingCodeDefinition> finding_codes() {
  return kCodes;
}

// Precondition: code is one of the enumerators. The static_assert above guarantees that each
// enumerator's value is the index of its own entry.
const FindingCodeDefinition& definition_of(FindingCode code) {
  return kCodes[static_cast<std::size_t>(code)];
}

}  // namespace numtab::check
