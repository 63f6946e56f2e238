#include "tabvar/report/report.h"

#include <string>

#include "record_io/fatal_error.h"
#include "tabvar/report/part1_hetero.h"
#include "tabvar/report/part1_statistics.h"
#include "tabvar/report/part2_parameters.h"
#include "tabvar/report/part3_general.h"
#include "tabvar/report/report_rows.h"
#include "tabvar/report/rule_line.h"
#include "tabvar/report/title_block.h"

namespace tabvar {

namespace {

void check_limit(const char* variable, std::int32_t value, int limit, const char* what) {
  if (value <= limit) return;
  throw record_io::FatalError(record_io::Failure::limit, "", 0,
                              std::string(variable) + " = " + std::to_string(value) +
                                  ": the report holds at most " + std::to_string(limit) + " " +
                                  what);
}

// The loaders refuse such cards before anything is read; the report checks
// again because every one of its tables and layouts stops at these sizes.
void check_report_limits(const ControlCard& card) {
  check_limit("NEQ", card.NEQ, kMaxVariants, "variants");
  check_limit("NDT", card.NDT, kMaxHeteroVariables, "heteroskedasticity variables");
  check_limit("NMATR", card.NMATR, kMaxMatrices, "matrices");
}

}  // namespace

void write_report(RunTables& tables, record_io::RecordWriter& out) {
  check_report_limits(tables.card);
  static const record_io::Layout kOpening = record_io::compile_layout("(/,/,/)");
  const RuleLayoutText rule = make_rule_layout_text(variant_count(tables.card));

  record_io::write_records(out, kOpening, {});
  write_rule_line(out, rule);
  write_title_block(out, tables, ReportPart::presented_statistics);
  write_rule_line(out, rule);
  write_presented_statistics(tables, out);
  write_heteroskedasticity_statistics(tables, out);

  write_rule_line(out, rule);
  write_title_block(out, tables, ReportPart::parameters);
  write_rule_line(out, rule);
  write_parameters(tables, out);

  write_rule_line(out, rule);
  write_title_block(out, tables, ReportPart::general_statistics);
  write_rule_line(out, rule);
  write_general_statistics(tables, out);
  write_rule_line(out, rule);
}

}  // namespace tabvar
