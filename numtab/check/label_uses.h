// The statement labels one statement defines and references.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "numtab/check/source_position.h"

namespace numtab::check {

// A label's value: "  010" and "10" are the same label. References of
// more than five digits, which no definition can match, are kept as
// kTooLongLabel.
using LabelValue = std::uint32_t;
inline constexpr LabelValue kTooLongLabel = 100000;

enum class ReferenceKind : std::uint8_t {
  go_to,             // GO TO n
  computed_go_to,    // GO TO (n1, n2) i
  assigned_go_to,    // GO TO k, (n1, n2)
  arithmetic_if,     // IF (x) n1, n2, n3
  do_loop,           // DO n i = ..., DO n WHILE (...)
  assign,            // ASSIGN n TO k
  err,               // ERR=n
  end,               // END=n
  eor,               // EOR=n
  format,            // FMT=n, READ (u, n), READ n, PRINT n, PUNCH n
  alternate_return,  // CALL s(*n) or CALL s(&n)
};

// "go_to", "alternate_return": the names the JSON output uses.
std::string_view reference_kind_name(ReferenceKind kind);

// Whether the reference needs an executable statement (a branch target),
// a FORMAT statement, or either (ASSIGN).
enum class TargetNeed : std::uint8_t { executable, format, either };
TargetNeed target_need(ReferenceKind kind);

struct LabelDefinition {
  LabelValue label;
  SourcePosition at;  // the label's first digit, in columns 1-5
  bool is_format;
};

struct LabelReference {
  LabelValue label;
  SourcePosition at;  // the label's first digit, in the statement
  ReferenceKind kind;
};

}  // namespace numtab::check
