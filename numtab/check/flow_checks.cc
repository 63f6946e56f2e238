/*
 * Checks the control flow of one unit. statement is called for each statement in source order, and
 * finish_unit is called once at the unit's end. Open DO loops and IF blocks sit on the stack
 * open_. Every block ever opened is numbered in blocks_, with entry 0 standing for the whole unit,
 * and each label's target and each branch record the number of the block they lie in. Nesting
 * errors are reported as blocks close. Branches into blocks are judged in finish_unit, once every
 * target and every block's last inner number is known, and the per-unit state is then cleared.
 */
#include "numtab/check/flow_checks.h"

namespace numtab::check {

namespace {

// DO and ASSIGN references name a label without jumping to it, and FORMAT references name a
// format, so none of these is recorded as a branch.
bool is_branch(ReferenceKind kind) {
  switch (kind) {
    case ReferenceKind::go_to:
    case ReferenceKind::computed_go_to:
    case ReferenceKind::assigned_go_to:
    case ReferenceKind::arithmetic_if:
    case ReferenceKind::err:
    case ReferenceKind::end:
    case ReferenceKind::eor:
    case ReferenceKind::alternate_return:
      return true;
    case ReferenceKind::do_loop:
    case ReferenceKind::assign:
    case ReferenceKind::format:
      return false;
  }
  return false;
}

// Statements that may not end a DO loop, standing alone.
bool may_not_end_a_loop(StatementKind kind) {
  switch (kind) {
    case StatementKind::declaration:
    case StatementKind::do_loop:
    case StatementKind::block_do:
    case StatementKind::block_if:
    case StatementKind::else_if:
    case StatementKind::else_block:
    case StatementKind::end_if:
    case StatementKind::go_to:
    case StatementKind::assigned_go_to:
    case StatementKind::arithmetic_if:
    case StatementKind::return_statement:
    case StatementKind::stop:
    case StatementKind::end:
      return true;
    case StatementKind::other:
    case StatementKind::format:  // a FORMAT label as a DO's: format-as-branch says so
    case StatementKind::end_do:
    case StatementKind::computed_go_to:  // allowed, with a warning of its own
      return false;
  }
  return false;
}

// Statements a logical IF that ends a DO loop may not hold: any branch may.
bool may_not_end_a_loop_in_logical_if(StatementKind kind) {
  switch (kind) {
    case StatementKind::do_loop:
    case StatementKind::block_do:
    case StatementKind::block_if:
    case StatementKind::else_if:
    case StatementKind::else_block:
    case StatementKind::end_if:
    // END DO is on this list but not on the standing-alone one: by itself it may end a loop, but
    // inside a logical IF it may not.
    case StatementKind::end_do:
    case StatementKind::end:
      return true;
    default:
      return false;
  }
}

// ELSE IF and ELSE blocks count as IF blocks, both for the counters and for branch_into_if_block.
bool is_if_block(BlockKind kind) {
  return kind != BlockKind::do_loop;
}

// A loop with no terminal label is a block DO, closed by END DO. Labelled loops close when their
// label is defined.
bool is_block_do(const Block& block) {
  return block.kind == BlockKind::do_loop && block.label == 0;
}

}  // namespace

// The order of steps matters. Closers run before `here` is taken, so ELSE IF, ELSE and END IF land
// in the block around the IF construct. END DO is placed inside its loop, which closes only
// afterwards.
void FlowChecker::statement(const StatementLabels& labels, std::optional<LabelDefinition> label,
                            SourcePosition start, std::vector<Finding>& findings) {
  // finish_unit clears blocks_, so the first statement of each unit puts entry 0 back. contains
  // treats entry 0 as holding everything.
  if (blocks_.empty()) blocks_.push_back({Block{}, 0});  // the whole unit
  // A statement inside a logical IF opens and closes no block.
  const bool alone = labels.logical_ifs == 0;
  const StatementKind kind = labels.kind;
  const std::int64_t line = start.line;
  const LabelValue defined = label ? label->label : 0;
  const LabelState* const state = labels_.find(defined);
  // The statement ends loops when its label is the terminal of at least one DO that is still open.
  const bool ends_loops = state != nullptr && state->open_loops > 0;

  // ELSE IF, ELSE and END IF stand outside the blocks they close, END DO
  // inside its loop.
  bool if_block_closed = false;
  if (alone && (kind == StatementKind::else_if || kind == StatementKind::else_block ||
                kind == StatementKind::end_if)) {
    if_block_closed = close_if_block(line, findings);
  }
  // An END DO whose label ends open loops is left to end_loops instead.
  if (alone && kind == StatementKind::end_do && !ends_loops) close_to_block_do(line, findings);

  const std::uint32_t here = current_block();
  if (defined != 0) {
    Target& target = labels_[defined].target;
    // Only the first definition becomes the target, so a duplicate leaves it unchanged. A
    // definition inside a logical IF is recorded as such.
    if (!target.defined) target = {here, kind, !alone, true, line};
  }
  for (const LabelReference& reference : labels.references) {
    // Branches are only recorded here, because their targets may not be defined yet. They are
    // judged in finish_unit.
    if (is_branch(reference.kind)) branches_.push_back({reference.label, reference.at, here});
  }

  // An END DO whose label ends no loop closes the block DO, if that is the innermost open block.
  if (ends_loops) {
    end_loops(defined, labels, label->at, findings);
  } else if (alone && kind == StatementKind::end_do && !open_.empty() &&
             is_block_do(open_.back().block)) {
    close_block();
  }
  if (!alone) return;
  switch (kind) {
    case StatementKind::do_loop:
      for (const LabelReference& reference : labels.references) {
        if (reference.kind != ReferenceKind::do_loop) continue;
        const LabelValue terminal = reference.label;
        // A missing or too-long terminal opens no loop. Only the first DO reference is ever used.
        if (terminal == 0 || terminal >= kTooLongLabel) break;
        // A terminal that is already defined lies before the DO. It is reported and no loop is
        // opened, so the label can never close it.
        if (const Target* const target = defined_target(terminal)) {
          Finding before = make_finding(FindingCode::do_terminal_before, reference.at, terminal);
          before.first_line = target->line;
          findings.push_back(before);
          break;
        }
        open_block({BlockKind::do_loop, line, terminal}, reference.at);
        break;
      }
      return;
    case StatementKind::block_do:
      open_block({BlockKind::do_loop, line, 0}, start);
      return;
    case StatementKind::block_if:
      open_block({BlockKind::if_block, line, 0}, start);
      return;
    case StatementKind::else_if:
      // ELSE IF or ELSE opens its block only if close_if_block found an IF block to close.
      if (if_block_closed) open_block({BlockKind::else_if_block, line, 0}, start);
      return;
    case StatementKind::else_block:
      if (if_block_closed) open_block({BlockKind::else_block, line, 0}, start);
      return;
    default:
      return;
  }
}

// Blocks closed here get as last the final block number, so they contain every block opened after
// them.
void FlowChecker::finish_unit(std::vector<Finding>& findings) {
  while (!open_.empty()) close_block();  // blocks still open run to the end of the unit
  for (const Branch& branch : branches_) {
    const Target* const target = defined_target(branch.label);
    if (target == nullptr) continue;  // undefined-label says so
    const Target& entry = *target;
    if (!entry.in_logical_if) {
      if (entry.kind == StatementKind::format) continue;  // format-as-branch says so
      if (entry.kind == StatementKind::declaration || entry.kind == StatementKind::else_if ||
          entry.kind == StatementKind::else_block) {
        Finding finding = make_finding(FindingCode::not_a_branch_target, branch.at, branch.label);
        finding.statement = entry.kind;
        finding.first_line = entry.line;
        findings.push_back(finding);
        continue;
      }
    }
    // A branch from inside the target's block, or from a block nested in it, passes. For example,
    // with the target in block 3 whose last is 5, a branch from block 4 passes and one from block
    // 1 is reported.
    if (contains(entry.block, branch.block)) continue;
    // Only the target's own block is named, even when outer blocks are entered too.
    const Block& entered = blocks_[entry.block].block;
    Finding finding =
        make_finding(entered.kind == BlockKind::do_loop ? FindingCode::branch_into_loop
                                                        : FindingCode::branch_into_if_block,
                     branch.at, branch.label);
    finding.block = entered;
    findings.push_back(finding);
  }

  labels_.clear();
  branches_.clear();
  blocks_.clear();
  open_if_blocks_ = 0;
  open_block_dos_ = 0;
}

// Numbers are handed out in opening order, so the blocks inside a block are numbered from its own
// number up to its last. The counters let the closers skip the stack search when no block of their
// kind is open.
void FlowChecker::open_block(const Block& block, SourcePosition opening) {
  const auto number = static_cast<std::uint32_t>(blocks_.size());
  blocks_.push_back({block, number});
  open_.push_back({block, number, opening});
  if (is_if_block(block.kind)) {
    ++open_if_blocks_;
  } else if (is_block_do(block)) {
    ++open_block_dos_;
  } else {
    ++labels_[block.label].open_loops;
  }
}

void FlowChecker::close_block() {
  const OpenBlock& top = open_.back();
  // Every block opened inside this one has a number no higher than the newest block's, so that
  // number becomes this block's last.
  blocks_[top.number].last = static_cast<std::uint32_t>(blocks_.size() - 1);
  if (is_if_block(top.block.kind)) {
    --open_if_blocks_;
  } else if (is_block_do(top.block)) {
    --open_block_dos_;
  } else {
    --labels_[top.block.label].open_loops;
  }
  open_.pop_back();
}

// Closes the innermost IF-family block and everything above it on the stack, reporting each block
// above it as improperly nested. It returns false and closes nothing when no IF-family block is
// open.
bool FlowChecker::close_if_block(std::int64_t line, std::vector<Finding>& findings) {
  if (open_if_blocks_ == 0) return false;
  // The downward search cannot run off the stack, because open_if_blocks_ above zero means one is
  // open.
  std::size_t k = open_.size();
  while (!is_if_block(open_[k - 1].block.kind)) --k;
  const Block outer = open_[k - 1].block;
  while (open_.size() > k) {
    improperly_nested(open_.back(), outer, line, findings);
    close_block();
  }
  close_block();
  return true;
}

// Unlike close_if_block, this leaves the block DO itself open. statement closes it after `here`
// has been taken inside it.
void FlowChecker::close_to_block_do(std::int64_t line, std::vector<Finding>& findings) {
  if (open_block_dos_ == 0) return;
  std::size_t k = open_.size();
  while (!is_block_do(open_[k - 1].block)) --k;
  const Block outer = open_[k - 1].block;
  while (open_.size() > k) {
    improperly_nested(open_.back(), outer, line, findings);
    close_block();
  }
}

// Several loops may share one terminal label. Each is closed in turn, innermost first, and each
// gets its own terminal findings. For example, two DO 10 loops ending on a RETURN give two
// bad_do_terminal findings.
void FlowChecker::end_loops(LabelValue label, const StatementLabels& labels, SourcePosition at,
                            std::vector<Finding>& findings) {
  const bool in_logical_if = labels.logical_ifs > 0;
  // When more than one logical IF is counted, bad_terminal stays false.
  const bool bad_terminal =
      in_logical_if ? labels.logical_ifs == 1 && may_not_end_a_loop_in_logical_if(labels.kind)
                    : may_not_end_a_loop(labels.kind);
  while (labels_[label].open_loops > 0) {
    // The innermost loop ending here: whatever is open inside it ends
    // after it.
    std::size_t k = open_.size();
    while (open_[k - 1].block.kind != BlockKind::do_loop || open_[k - 1].block.label != label) --k;
    const Block loop = open_[k - 1].block;
    while (open_.size() > k) {
      improperly_nested(open_.back(), loop, at.line, findings);
      close_block();
    }
    close_block();
    terminal_findings(loop, label, bad_terminal, labels, at, findings);
  }
}

void FlowChecker::terminal_findings(const Block& loop, LabelValue label, bool bad_terminal,
                                    const StatementLabels& labels, SourcePosition at,
                                    std::vector<Finding>& findings) {
  if (bad_terminal) {
    Finding finding = make_finding(FindingCode::bad_do_terminal, at, label);
    finding.first_line = loop.line;
    finding.statement = labels.kind;
    finding.in_logical_if = labels.logical_ifs > 0;
    findings.push_back(finding);
  } else if (labels.logical_ifs == 0 && labels.kind == StatementKind::computed_go_to) {
    Finding finding = make_finding(FindingCode::computed_go_to_ends_do, at, label);
    finding.first_line = loop.line;
    findings.push_back(finding);
  }
}

void FlowChecker::improperly_nested(const OpenBlock& inner, const Block& outer, std::int64_t line,
                                    std::vector<Finding>& findings) {
  // The finding sits at the inner block's opening, not at the line where the outer block ends.
  Finding finding = make_finding(FindingCode::improper_nesting, inner.opening);
  finding.inner = inner.block;
  finding.block = outer;
  finding.end_line = line;
  findings.push_back(finding);
}

// Block 0 is the whole unit. Otherwise inner must be numbered from outer up to outer's last, which
// holds its final value only once outer is closed, as finish_unit ensures.
bool FlowChecker::contains(std::uint32_t outer, std::uint32_t inner) const {
  return outer == 0 || (outer <= inner && inner <= blocks_[outer].last);
}

// Returns null both for a label never seen and for one that has an entry, for example from
// open_loops, but no definition yet.
const FlowChecker::Target* FlowChecker::defined_target(LabelValue label) const {
  const LabelState* const state = labels_.find(label);
  return state != nullptr && state->target.defined ? &state->target : nullptr;
}

}  // namespace numtab::check
