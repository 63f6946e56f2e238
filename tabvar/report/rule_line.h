// The rule line that opens and closes every title block and part: an empty
// line, then one blank and 47 + 10n equals signs, ending under the last
// position of the value block of variant n.
//
//   make_rule_layout_text(1)  -> "(/1x, 57('='))      "
//   make_rule_layout_text(10) -> "(/1x,147('='))      "
#pragma once

#include <array>

#include "record_io/record_writer.h"

namespace tabvar {

// The run-time layout of the rule line, built once per report.
using RuleLayoutText = std::array<char, 20>;

RuleLayoutText make_rule_layout_text(int variants);

// Compiles the text at each use, as every run-time layout is.
void write_rule_line(record_io::RecordWriter& out, const RuleLayoutText& text);

}  // namespace tabvar
