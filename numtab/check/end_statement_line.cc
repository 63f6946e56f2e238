/*
 * Settles a line that passed the quick E, N, D test by reading its whole statement; only a line
 * that classify_fixed_columns calls initial can qualify.
 */
#include "numtab/check/end_statement_line.h"

#include "numtab/check/fixed_form_line.h"
#include "numtab/check/statement_labels.h"

namespace numtab::check {

bool EndStatementLine::read(std::string_view record) {
  const FixedFormLine line = classify_fixed_columns(record);
  if (line.kind != LineKind::initial) return false;
  statement_.start(0, line.statement, line.statement_column);
  return is_end_statement(statement_.finish());
}

}  // namespace numtab::check
