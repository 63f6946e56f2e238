// Findings of the label checks: plain values, made by the checks and
// written by the printers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "numtab/check/finding_codes.h"
#include "numtab/check/label_uses.h"
#include "numtab/check/source_position.h"
#include "numtab/check/statement_kind.h"

namespace numtab::check {

// The digits of a reference too long to be a label, as its message shows
// them: a statement may run over any number of continuation lines, so a
// long run is cut short and marked "...". Held inline, so that findings
// are plain bytes to copy while they are put in order.
class ShownDigits {
 public:
  static constexpr std::size_t kShown = 20;
  ShownDigits() = default;
  explicit ShownDigits(std::string_view digits);
  std::string_view view() const { return {text_.data(), size_}; }

 private:
  std::array<char, kShown + 3> text_{};
  std::uint8_t size_ = 0;
};

// What the message needs beyond the code and the label is kept with the
// finding, and the text made only when it is printed.
struct Finding {
  SourcePosition at;
  Severity severity;
  FindingCode code;
  LabelValue label;  // 0 when the finding is not about one label
  // duplicate_label: the first definition's line; bad_do_terminal,
  // computed_go_to_ends_do, do_terminal_before: the DO statement's line;
  // not_a_branch_target: the target's line.
  std::int64_t first_line;
  ReferenceKind use;     // format_as_branch: what the reference was
  char field_character;  // bad_label_field: the character
  // The flow checks' details, as their codes use them:
  StatementKind statement = StatementKind::other;  // bad_do_terminal, not_a_branch_target
  bool in_logical_if = false;  // bad_do_terminal: `statement` is that of a logical IF
  Block block;                 // improper_nesting: the outer block; branch_into_*: the one entered
  Block inner;                 // improper_nesting: the block that ends too late
  std::int64_t end_line = 0;   // improper_nesting: where the outer block ends
  ShownDigits digits;          // label_too_long: the reference, leading zeros dropped
};

Finding make_finding(FindingCode code, SourcePosition at, LabelValue label = 0);

// "label 30 is referenced but not defined in this unit"
std::string finding_message(const Finding& finding);
// Room enough for any finding's message.
inline constexpr std::size_t kMaxFindingMessage = 320;
// The same, written at `at`, where kMaxFindingMessage bytes are free;
// returns the end of the message.
char* write_finding_message(char* at, const Finding& finding);

Severity severity_of(FindingCode code);
// Whether the finding names a label: definition_of(code).about_a_label.
bool is_about_a_label(FindingCode code);
// "undefined-label": definition_of(code).name.
std::string_view finding_code_name(FindingCode code);
std::string_view severity_name(Severity severity);

}  // namespace numtab::check
