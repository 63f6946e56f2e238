// The flow checks of one unit, fed statement by statement as they are
// read: DO loops and their terminal statements, the nesting of DO loops
// and IF blocks, branches into them from outside, branches to statements
// that cannot be targets, and FORMAT statements without a label.
//
//   DO 10 I = 1, N  /  ...  /  10 GO TO 20     -> bad-do-terminal at the 10
//   GO TO 30  /  DO 40 I = 1, N  /  30 X = I  /  40 CONTINUE
//                                               -> branch-into-loop at the 30 of GO TO
//
// Blocks are numbered in the order they open; a block's number range
// [number, last] holds the numbers of every block inside it, so whether a
// branch enters a block is one comparison.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "numtab/check/findings.h"
#include "numtab/check/label_map.h"
#include "numtab/check/label_uses.h"
#include "numtab/check/statement_kind.h"
#include "numtab/check/statement_labels.h"

namespace numtab::check {

class FlowChecker {
 public:
  // One statement of the open unit. `label`: the label its initial line
  // defines, if any; `start`: where its text starts.
  void statement(const StatementLabels& labels, std::optional<LabelDefinition> label,
                 SourcePosition start, std::vector<Finding>& findings);
  // At the end of the unit: the branches, now that every target is known.
  // Leaves the checker ready for the next unit.
  void finish_unit(std::vector<Finding>& findings);

 private:
  struct OpenBlock {
    Block block;
    std::uint32_t number;    // in blocks_
    SourcePosition opening;  // the DO's label, or the start of the statement
  };
  struct BlockRange {
    Block block;
    std::uint32_t last;  // the number of the last block opened inside it, or its own
  };
  struct Target {
    std::uint32_t block = 0;  // the innermost block holding it; 0: none
    StatementKind kind = StatementKind::other;
    bool in_logical_if = false;
    bool defined = false;
    std::int64_t line = 0;
  };
  struct Branch {
    LabelValue label;
    SourcePosition at;
    std::uint32_t block;
  };

  std::uint32_t current_block() const { return open_.empty() ? 0 : open_.back().number; }
  void open_block(const Block& block, SourcePosition opening);
  // Closes the innermost open block.
  void close_block();
  // Closes the blocks inside the innermost IF block, each a finding,
  // then that one; false when no IF block is open.
  bool close_if_block(std::int64_t line, std::vector<Finding>& findings);
  // Closes the blocks inside the innermost DO loop ended by END DO.
  void close_to_block_do(std::int64_t line, std::vector<Finding>& findings);
  // Closes the DO loops that end at the statement labelled `label`, and
  // whatever opened inside them and is still open, each a finding.
  void end_loops(LabelValue label, const StatementLabels& labels, SourcePosition at,
                 std::vector<Finding>& findings);
  // The findings about `loop`, which the statement `labels` labelled
  // `label` at `at` ends.
  void terminal_findings(const Block& loop, LabelValue label, bool bad_terminal,
                         const StatementLabels& labels, SourcePosition at,
                         std::vector<Finding>& findings);
  void improperly_nested(const OpenBlock& inner, const Block& outer, std::int64_t line,
                         std::vector<Finding>& findings);
  // Each label the unit defines or ends a loop with.
  struct LabelState {
    Target target;                 // target.defined: the label is defined
    std::uint32_t open_loops = 0;  // DO loops open that end at it
  };

  bool contains(std::uint32_t outer, std::uint32_t inner) const;
  // The label's target once it is defined; nullptr before.
  const Target* defined_target(LabelValue label) const;

  std::vector<OpenBlock> open_;     // innermost last
  std::vector<BlockRange> blocks_;  // by number; 0 stands for the whole unit
  std::uint32_t open_if_blocks_ = 0;
  std::uint32_t open_block_dos_ = 0;
  LabelMap<LabelState> labels_;
  std::vector<Branch> branches_;
};

}  // namespace numtab::check
