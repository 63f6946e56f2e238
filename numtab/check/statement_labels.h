// The labels a statement references, and the kind of statement it is as
// far as the flow of control goes: a table of statement starts, not a
// parser of the language. Reads the joined, normalised text of
// statement.h only.
//
//   "GOTO(10,20),I"     -> 10 and 20, computed_go_to; kind computed_go_to
//   "READ(5,100,END=9)" -> 100 format, 9 end; kind other
//   "IF(X)CALLS(*30)"   -> 30 alternate_return; kind other after one logical IF
//   "DO10I=1.5"         -> nothing: an assignment, kind other
//   "INTEGERK(10)"      -> nothing; kind declaration
#pragma once

#include <cstdint>
#include <vector>

#include "numtab/check/findings.h"
#include "numtab/check/label_uses.h"
#include "numtab/check/statement.h"
#include "numtab/check/statement_kind.h"

namespace numtab::check {

struct StatementLabels {
  bool is_format = false;  // a FORMAT statement, not inside a logical IF
  // The statement that is executed: after any logical IFs, which
  // `logical_ifs` counts ("IF(X)IF(Y)GOTO10": go_to after two).
  StatementKind kind = StatementKind::other;
  int logical_ifs = 0;
  std::vector<LabelReference> references;  // in the order they stand
  // References of more than five digits, as label_too_long findings.
  std::vector<Finding> findings;
};

// Sets `labels` to the statement's kind, references and findings.
void find_statement_labels(const Statement& statement, StatementLabels& labels);

// END alone, or END PROGRAM / SUBROUTINE / FUNCTION / BLOCK DATA with an
// optional name.
bool is_end_statement(const Statement& statement);

}  // namespace numtab::check
