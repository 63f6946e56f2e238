// The label analysis of one fixed-form source file: its units, each
// unit's label definitions and references, and the findings.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "numtab/check/findings.h"
#include "numtab/check/label_uses.h"
#include "record_io/record_reader.h"

namespace numtab::check {

// A unit runs to its END statement (any letter case, END alone or
// followed by PROGRAM, SUBROUTINE, FUNCTION or BLOCK DATA and a name), or
// to the end of the file. Comment lines alone make no unit.
struct UnitLabels {
  std::int64_t first_line = 0;  // of its first statement
  std::int64_t last_line = 0;   // of its last statement
  // In source order.
  std::vector<LabelDefinition> definitions;
  std::vector<LabelReference> references;
};

struct SourceAnalysis {
  std::vector<UnitLabels> units;
  // Sorted by line and column; findings at one place in the order found.
  std::vector<Finding> findings;
};

// Reads `source` to its end and hands over each unit as soon as it is
// complete, with its findings sorted by line and column; only one unit is
// held at a time. Every finding lies within a unit, and units follow one
// another in the file, so the findings handed over are sorted for the
// whole file. Throws record_io::FatalError when reading fails.
using UnitHandler = std::function<void(const UnitLabels& unit, std::span<const Finding> findings)>;
void analyse_units(record_io::RecordSource& source, const UnitHandler& handler);

// The same, with `each_line(source)` called for every line, the source
// at that line, before it is analysed.
using LineHook = std::function<void(const record_io::RecordSource& source)>;
void analyse_units(record_io::RecordSource& source, const UnitHandler& handler,
                   const LineHook& each_line);

// The same, every unit and finding kept.
SourceAnalysis analyse_source(record_io::RecordSource& source);

}  // namespace numtab::check
