// The labels a statement references, and whether it is a FORMAT or an END
// statement. Reads the joined, normalised text of statement.h only.
//
//   "GOTO(10,20),I"    -> 10 and 20, computed_go_to
//   "READ(5,100,END=9)" -> 100 format, 9 end
//   "IF(X)CALLS(*30)"  -> 30 alternate_return
//   "DO10I=1.5"        -> nothing: an assignment
#pragma once

#include <vector>

#include "numtab/check/label_uses.h"
#include "numtab/check/statement.h"

namespace numtab::check {

struct StatementLabels {
  bool is_format = false;
  std::vector<LabelReference> references;  // in the order they stand
};

// Appends the statement's references to `labels.references`.
void find_statement_labels(const Statement& statement, StatementLabels& labels);

// END alone, or END PROGRAM / SUBROUTINE / FUNCTION / BLOCK DATA with an
// optional name.
bool is_end_statement(const Statement& statement);

}  // namespace numtab::check
