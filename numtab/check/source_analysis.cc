/*
 * Reads fixed-form records one at a time and joins each initial line and its continuations into a
 * statement. Each finished statement then passes through label extraction, the statement-level
 * findings and the flow checker. A unit closes at its END statement or at the end of input. At
 * that point the unit checks and the pending branch checks run, and the findings are sorted and
 * handed to the handler. The unit's state is then cleared for the next unit. analyse_source
 * gathers every unit and its findings into one result.
 */
#include "numtab/check/source_analysis.h"

#include <optional>
#include <string>

#include "numtab/check/finding_order.h"
#include "numtab/check/fixed_form_line.h"
#include "numtab/check/flow_checks.h"
#include "numtab/check/statement.h"
#include "numtab/check/statement_labels.h"
#include "numtab/check/unit_checks.h"

namespace numtab::check {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

class Analyser {
 public:
  explicit Analyser(const UnitHandler& handler) : handler_(handler) {}

  void line(std::int64_t number, std::string_view record) {
    const FixedFormLine line = classify_line(record);
    switch (line.kind) {
      case LineKind::comment:
        return;
      case LineKind::continuation:
        check_continuation_field(number, line.label_field);
        if (statement_open_) {
          statement_.add_continuation(number, line.statement, line.statement_column);
        } else {
          // A continuation with nothing to continue starts a statement of its own. It gets no
          // label and unlabelled false, so a FORMAT there draws no unlabelled_format finding.
          start_statement(number, line, std::nullopt, false);
        }
        return;
      case LineKind::initial: {
        // The previous statement is finished first, so its labels, findings and flow step are done
        // before this line's statement begins.
        if (statement_open_) finish_statement();
        // Most label fields are blank, and define nothing.
        const bool unlabelled = is_blank(line.label_field);
        start_statement(number, line,
                        unlabelled ? std::nullopt : label_definition(number, line.label_field),
                        unlabelled);
        return;
      }
    }
  }

  void finish() {
    // Input that ends without an END statement still has its last statement and its unit checked
    // and handed on.
    if (statement_open_) finish_statement();
    if (unit_open_) close_unit();
  }

 private:
  // The label an initial line defines, once its statement tells whether
  // it is a FORMAT; nothing for a blank field or one in error.
  std::optional<LabelDefinition> label_definition(std::int64_t number, std::string_view field) {
    std::optional<SourcePosition> first_digit;
    LabelValue value = 0;
    // Blanks anywhere in the field are skipped, so " 0 1 0" yields 10, with its first digit at
    // column 3. Any other non-digit rejects the whole field at that column.
    for (std::size_t k = 0; k < field.size(); ++k) {
      const SourcePosition at{number, static_cast<std::int32_t>(k + 1)};
      if (field[k] == ' ') continue;
      if (!is_digit(field[k])) {
        Finding bad = make_finding(FindingCode::bad_label_field, at);
        bad.field_character = field[k];
        findings_.push_back(bad);
        return std::nullopt;
      }
      if (!first_digit) first_digit = at;
      value = value * 10 + static_cast<LabelValue>(field[k] - '0');
    }
    if (!first_digit) return std::nullopt;
    // A field of only zeros, such as "00", is a label field in error rather than a definition.
    if (value == 0) {
      findings_.push_back(make_finding(FindingCode::zero_label, *first_digit));
      return std::nullopt;
    }
    // is_format stays false until finish_statement knows what the statement is.
    return LabelDefinition{value, *first_digit, false};
  }

  static bool is_blank(std::string_view field) {
    return field.find_first_not_of(' ') == std::string_view::npos;
  }

  void check_continuation_field(std::int64_t number, std::string_view field) {
    // Any non-blank character in a continuation's label field is a finding at its column, whatever
    // it is.
    const std::size_t used = field.find_first_not_of(' ');
    if (used == std::string_view::npos) return;
    findings_.push_back(make_finding(FindingCode::continuation_label,
                                     {number, static_cast<std::int32_t>(used + 1)}));
  }

  void start_statement(std::int64_t number, const FixedFormLine& line,
                       std::optional<LabelDefinition> definition, bool unlabelled) {
    statement_.start(number, line.statement, line.statement_column);
    statement_open_ = true;
    pending_definition_ = definition;
    unlabelled_ = unlabelled;
    // Only the unit's first statement sets first_line. last_line follows each statement start, so
    // continuation lines do not move it.
    if (!unit_open_) {
      unit_.first_line = number;
      unit_open_ = true;
    }
    unit_.last_line = number;
  }

  void finish_statement() {
    statement_open_ = false;
    const Statement& statement = statement_.finish();
    if (statement.unclosed_constant) {
      findings_.push_back(
          make_finding(FindingCode::unclosed_constant, *statement.unclosed_constant));
    }
    find_statement_labels(statement, labels_);
    findings_.insert(findings_.end(), labels_.findings.begin(), labels_.findings.end());
    if (pending_definition_) {
      // The definition learns whether it labels a FORMAT only now, from the whole statement.
      pending_definition_->is_format = labels_.is_format;
      unit_.definitions.push_back(*pending_definition_);
    }
    unit_.references.insert(unit_.references.end(), labels_.references.begin(),
                            labels_.references.end());
    // Where the statement's text starts, or where it would have.
    const SourcePosition start =
        statement.text.empty() ? SourcePosition{statement.lines.front(), 7} : statement.position(0);
    if (labels_.is_format && unlabelled_) {
      findings_.push_back(make_finding(FindingCode::unlabelled_format, start));
    }
    flow_.statement(labels_, pending_definition_, start, findings_);
    // END closes the unit at once, so the next initial line opens a new unit.
    if (is_end_statement(statement)) close_unit();
  }

  void close_unit() {
    // The flow checker's branches are resolved only after every statement of the unit has been
    // seen. Sorting happens last, so the handler gets all of the unit's findings in order.
    checker_.check(unit_, findings_);
    flow_.finish_unit(findings_);
    order_.sort(findings_);
    handler_(unit_, findings_);
    // The handler sees findings_ through a span, so anything it keeps must be copied before this
    // clear.
    findings_.clear();
    unit_.definitions.clear();
    unit_.references.clear();
    unit_open_ = false;
  }

  const UnitHandler& handler_;
  UnitChecker checker_;
  FlowChecker flow_;
  std::vector<Finding> findings_;  // of the open unit
  FindingOrder order_;
  StatementBuilder statement_;
  StatementLabels labels_;
  bool statement_open_ = false;
  std::optional<LabelDefinition> pending_definition_;
  bool unlabelled_ = false;  // the open statement's label field is blank
  UnitLabels unit_;
  bool unit_open_ = false;
};

}  // namespace

void analyse_units(record_io::RecordSource& source, const UnitHandler& handler) {
  Analyser analyser(handler);
  while (source.next_record()) analyser.line(source.record_number(), source.record());
  analyser.finish();
}

void analyse_units(record_io::RecordSource& source, const UnitHandler& handler,
                   const LineHook& each_line) {
  Analyser analyser(handler);
  while (source.next_record()) {
    // The hook sees each record before the analyser reads it.
    each_line(source);
    analyser.line(source.record_number(), source.record());
  }
  analyser.finish();
}

SourceAnalysis analyse_source(record_io::RecordSource& source) {
  SourceAnalysis analysis;
  // Both the unit and its findings are copied, because the analyser reuses and clears them after
  // the handler returns.
  analyse_units(source, [&analysis](const UnitLabels& unit, std::span<const Finding> findings) {
    analysis.units.push_back(unit);
    analysis.findings.insert(analysis.findings.end(), findings.begin(), findings.end());
  });
  return analysis;
}

}  // namespace numtab::check
