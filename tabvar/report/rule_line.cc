/*
 * Builds the rule line's layout text at run time by writing a count into a 20-character buffer,
 * then compiles that text again at each write.
 */
#include "tabvar/report/rule_line.h"

#include <cstdint>
#include <string_view>

namespace tabvar {

RuleLayoutText make_rule_layout_text(int variants) {
  static const record_io::Layout kRuleTemplate =
      record_io::compile_layout("('(/1x,',I3,'(''=''))')");
  RuleLayoutText text;
  // The count is 47 + 10n, so 3 variants give 77 equals signs. It is written with I3.
  record_io::write_in_memory(text, kRuleTemplate, {std::int32_t{47 + 10 * variants}});
  return text;
}

void write_rule_line(record_io::RecordWriter& out, const RuleLayoutText& text) {
  const record_io::Layout rule =
      record_io::compile_layout(std::string_view(text.data(), text.size()));
  record_io::write_records(out, rule, {});
}

}  // namespace tabvar
