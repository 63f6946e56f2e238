/*
 * Maps each StatementKind to the noun phrase that messages use to name a statement, with an
 * article so it can stand in a sentence.
 */
#include "numtab/check/statement_kind.h"

namespace numtab::check {

std::string_view statement_kind_phrase(StatementKind kind) {
  switch (kind) {
    case StatementKind::other:
      return "an executable statement";
    case StatementKind::declaration:
      return "a declaration";
    case StatementKind::format:
      return "a FORMAT statement";
    // A labelled DO and a block DO (DO WHILE, or DO without a label) are named alike, so messages
    // do not tell them apart.
    case StatementKind::do_loop:
    case StatementKind::block_do:
      return "a DO statement";
    case StatementKind::end_do:
      return "an END DO statement";
    case StatementKind::block_if:
      return "a block IF statement";
    case StatementKind::else_if:
      return "an ELSE IF statement";
    case StatementKind::else_block:
      return "an ELSE statement";
    case StatementKind::end_if:
      return "an END IF statement";
    case StatementKind::go_to:
      return "an unconditional GO TO";
    case StatementKind::computed_go_to:
      return "a computed GO TO";
    case StatementKind::assigned_go_to:
      return "an assigned GO TO";
    case StatementKind::arithmetic_if:
      return "an arithmetic IF";
    case StatementKind::return_statement:
      return "a RETURN statement";
    case StatementKind::stop:
      return "a STOP statement";
    case StatementKind::end:
      return "an END statement";
  }
  // Reached only for a value cast from an integer that matches none of the seventeen enumerators,
  // since each one returns above.
  return "a statement";
}

}  // namespace numtab::check
