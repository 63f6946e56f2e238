// The text forms of the checks, appended to a string: findings in the
// form editors read, and the cross-reference as a table per unit. Lines
// end with LF; file names and messages are written as they are.
//
//   saxpy.f:31:7: error: label 40 is referenced but not defined in this unit
//
//   saxpy.f: unit 1, lines 1-57
//     label  defined         referenced on lines
//        10  line 25         18 20
//       100  line 40 FORMAT  22
//        99  not defined     45
//         7  line 30         none
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "numtab/check/findings.h"
#include "numtab/check/source_analysis.h"

namespace numtab::output {

void append_findings(std::string& out, std::string_view file,
                     std::span<const check::Finding> findings);

// `number` counts the file's units from 1.
void append_cross_reference(std::string& out, std::string_view file, std::size_t number,
                            const check::UnitLabels& unit);

}  // namespace numtab::output
