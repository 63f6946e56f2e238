/*
 * Tells whether a line's statement head opens with "end" and two blanks.
 */
#include "numtab/source_line.h"

#include <algorithm>
#include <string_view>

namespace numtab {

bool ends_module(const SourceLine& line) {
  constexpr std::string_view kEnd = "end  ";
  return std::equal(kEnd.begin(), kEnd.end(), line.statement_head.begin());
}

}  // namespace numtab
