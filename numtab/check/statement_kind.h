// The kinds of statement the flow checks tell apart, and the blocks that
// DO loops and IF blocks make of a unit.
#pragma once

#include <cstdint>
#include <string_view>

namespace numtab::check {

enum class StatementKind : std::uint8_t {
  other,           // any other executable statement: assignment, CALL, CONTINUE, I/O ...
  declaration,     // not executable: types, DIMENSION, COMMON, DATA, a unit's first statement ...
  format,          // FORMAT (...)
  do_loop,         // DO n ...: ends at the statement labelled n
  block_do,        // DO without a label, DO WHILE (...): ends at END DO
  end_do,          // END DO
  block_if,        // IF (...) THEN
  else_if,         // ELSE IF (...) THEN
  else_block,      // ELSE
  end_if,          // END IF
  go_to,           // GO TO n
  computed_go_to,  // GO TO (n1, n2) i
  assigned_go_to,  // GO TO k, GO TO k (n1, n2)
  arithmetic_if,   // IF (x) n1, n2, n3
  return_statement,
  stop,
  end,  // END, END SUBROUTINE ...: ends the unit
};

// "a RETURN statement", "a declaration": how messages name the kind.
std::string_view statement_kind_phrase(StatementKind kind);

// The stretches of a unit that a branch may not enter from outside: the
// range of a DO loop, and each block of an IF construct.
enum class BlockKind : std::uint8_t { do_loop, if_block, else_if_block, else_block };

struct Block {
  BlockKind kind = BlockKind::do_loop;
  std::int64_t line = 0;    // of the DO, IF, ELSE IF or ELSE statement
  std::uint32_t label = 0;  // a DO loop's terminal label; 0 for END DO and the IF blocks
};

}  // namespace numtab::check
