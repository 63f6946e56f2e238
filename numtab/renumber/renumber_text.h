// The text forms of a renumbering: the refusals in the form of the
// findings, and the mapping --dry-run writes. Lines end with LF.
//
//   saxpy.f:31:18: error: no room to write label 10 as 1000: ...
//
//   saxpy.f: unit 1, lines 12-57
//        30 -> 10
//        20 -> 20
#pragma once

#include <string>
#include <string_view>

#include "numtab/renumber/renumbering.h"

namespace numtab::renumber {

void append_refusals(std::string& out, std::string_view file, const Renumbering& renumbering);

// Every unit's header, then its labels old -> new in the order defined,
// "no labels", or "not renumbered" for a refused unit.
void append_mapping(std::string& out, std::string_view file, const Renumbering& renumbering);

// "1 of 3 units refused"
std::string refused_count(const Renumbering& renumbering);

}  // namespace numtab::renumber
