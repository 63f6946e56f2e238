// Renumbering the statement labels of a fixed-form source, unit by unit:
// the labels in the order they are defined become START, START+STEP, ...,
// and every reference follows its label. Only label texts change; a unit
// that cannot be renumbered so (label errors, no room for a longer
// reference, a label past 99999) is refused, and then the file as a whole.
//
//   "      GO TO 30\n   30 CONTINUE\n   20 X = 1\n      END\n", 10, 10
//     -> "      GO TO 10\n   10 CONTINUE\n   20 X = 1\n      END\n"
//        (30 -> 10, 20 -> 20)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "numtab/check/label_uses.h"
#include "numtab/check/source_position.h"

namespace numtab::renumber {

struct RenumberOptions {
  check::LabelValue start = 10;
  check::LabelValue step = 10;
};

struct LabelChange {
  check::LabelValue from;
  check::LabelValue to;
  bool operator==(const LabelChange&) const = default;
};

// Why a unit is not renumbered: a label error of the checks, or a label
// that cannot be rewritten where it stands.
struct Refusal {
  check::SourcePosition at;
  std::string message;
};

struct UnitRenumbering {
  std::int64_t first_line = 0;
  std::int64_t last_line = 0;
  std::vector<LabelChange> changes;  // every defined label, in the order defined
  std::vector<Refusal> refusals;     // in source order; none when renumbered
};

struct Renumbering {
  std::vector<UnitRenumbering> units;
  std::string text;  // the renumbered source; empty when refused
  bool refused = false;
};

// The units of `source` (units as --check reads them) and, unless one is
// refused, the source with their labels renumbered. The result is read
// again before it is returned: a unit whose renumbered text would not
// give the same labels, references and findings (with the new labels) is
// refused too.
Renumbering renumber_source(std::string_view source, const RenumberOptions& options);

}  // namespace numtab::renumber
