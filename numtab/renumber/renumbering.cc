/*
 * Renumbers a fixed-form source by analysing it into units, planning byte edits per unit, splicing
 * them into the split lines, and analysing the result again. UnitPlanner turns a unit's error
 * findings, and labels that cannot be rewritten, into refusals. It assigns new labels in
 * definition order into that unit's LabelMap, and appends its edits to the shared list only when
 * the unit has no refusal. renumber_source builds no text when any unit is refused. Otherwise it
 * checks each unit against its reanalysis under the same map, refusing the file and clearing the
 * text on any difference.
 */
#include "numtab/renumber/renumbering.h"

#include <algorithm>
#include <memory>
#include <span>
#include <unordered_map>

#include "numtab/check/findings.h"
#include "numtab/check/fixed_form_line.h"
#include "numtab/check/source_analysis.h"
#include "numtab/renumber/label_edits.h"
#include "numtab/renumber/source_lines.h"
#include "record_io/record_source.h"
#include "record_io/streams.h"

namespace numtab::renumber {

namespace {

using check::LabelValue;

// The largest five-digit label; a new label beyond it refuses the unit.
constexpr LabelValue kLargestLabel = 99999;
// Bytes of the statement field, columns 7 to 72.
constexpr std::size_t kStatementWidth =
    check::kLastStatementColumn - check::kFirstStatementColumn + 1;

struct AnalysedUnit {
  check::UnitLabels labels;
  std::vector<check::Finding> findings;
};

// Runs the same unit analysis as --check over an in-memory copy of the text. The findings are
// copied out of the callback's span, since a span is only a view.
std::vector<AnalysedUnit> analyse(std::string_view source) {
  record_io::RecordSource records(std::make_unique<record_io::MemorySource>(std::string(source)),
                                  "source");
  std::vector<AnalysedUnit> units;
  check::analyse_units(
      records, [&units](const check::UnitLabels& unit, std::span<const check::Finding> findings) {
        units.push_back({unit, {findings.begin(), findings.end()}});
      });
  return units;
}

// A unit's old labels to new ones; a label it does not define stays.
class LabelMap {
 public:
  // emplace leaves an existing entry for the same old label unchanged.
  void add(LabelValue from, LabelValue to) { map_.emplace(from, to); }
  // A label the unit does not define, such as a reference to an undefined label, maps to itself.
  LabelValue operator()(LabelValue label) const {
    const auto found = map_.find(label);
    return found == map_.end() ? label : found->second;
  }

 private:
  std::unordered_map<LabelValue, LabelValue> map_;
};

struct PlacedEdit {
  std::size_t line;  // index into the lines
  LineEdit edit;
};

// Byte offset of a view into `record`.
std::size_t offset_in(std::string_view record, std::string_view part) {
  return static_cast<std::size_t>(part.data() - record.data());
}

class UnitPlanner {
 public:
  UnitPlanner(const std::vector<SourceLine>& lines, const RenumberOptions& options,
              std::vector<PlacedEdit>& edits)
      : lines_(lines), options_(options), edits_(edits) {}

  // The unit's changes, and its edits appended unless it is refused.
  UnitRenumbering plan(const AnalysedUnit& unit, LabelMap& map) {
    UnitRenumbering result;
    result.first_line = unit.labels.first_line;
    result.last_line = unit.labels.last_line;
    // Any error finding refuses the unit outright, with the finding's own message, before any
    // label is mapped.
    for (const check::Finding& finding : unit.findings) {
      if (finding.severity == check::Severity::error) {
        result.refusals.push_back({finding.at, check::finding_message(finding)});
      }
    }
    if (!result.refusals.empty()) return result;
    // A label past kLargestLabel stops planning; the changes made up to it stay in result, but no
    // edits are made.
    if (!map_labels(unit.labels, result, map)) return result;
    // Edits are gathered locally first, so a refusal found midway leaves the shared list
    // untouched.
    std::vector<PlacedEdit> edits;
    // A label that keeps its number keeps its text too, leading zeros and all.
    for (const check::LabelDefinition& definition : unit.labels.definitions) {
      const LabelValue to = map(definition.label);
      if (to != definition.label) add_definition_edit(definition, to, edits);
    }
    for (const check::LabelReference& reference : unit.labels.references) {
      const LabelValue to = map(reference.label);
      // A reference refusal does not stop the loop, so every reference that cannot be rewritten is
      // reported.
      if (to != reference.label) add_reference_edit(reference, to, edits, result.refusals);
    }
    if (result.refusals.empty()) edits_.insert(edits_.end(), edits.begin(), edits.end());
    return result;
  }

 private:
  bool map_labels(const check::UnitLabels& unit, UnitRenumbering& result, LabelMap& map) const {
    // next is 64-bit and is tested before the cast. For example, start 10 and step 10 reach 100000
    // at the 10000th label, which is refused rather than truncated.
    std::uint64_t next = options_.start;
    for (const check::LabelDefinition& definition : unit.definitions) {
      if (next > kLargestLabel) {
        result.refusals.push_back({definition.at, "label " + std::to_string(definition.label) +
                                                      " would become " + std::to_string(next) +
                                                      ", which has more than five digits"});
        return false;
      }
      const auto to = static_cast<LabelValue>(next);
      result.changes.push_back({definition.label, to});
      map.add(definition.label, to);
      next += options_.step;
    }
    return true;
  }

  void add_definition_edit(const check::LabelDefinition& definition, LabelValue to,
                           std::vector<PlacedEdit>& edits) const {
    // Positions are 1-based, while lines_ is indexed from 0.
    const auto line = static_cast<std::size_t>(definition.at.line - 1);
    const std::string_view record = lines_[line].record;
    const std::string_view field = check::classify_line(record).label_field;
    LineEdit edit = definition_edit(field, to);
    // definition_edit works in field offsets; shifting them by the field's start in the record
    // turns them into record offsets.
    const std::size_t at = offset_in(record, field);
    edit.begin += at;
    edit.end += at;
    edits.push_back({line, std::move(edit)});
  }

  void add_reference_edit(const check::LabelReference& reference, LabelValue to,
                          std::vector<PlacedEdit>& edits, std::vector<Refusal>& refusals) const {
    const auto line = static_cast<std::size_t>(reference.at.line - 1);
    const std::string_view record = lines_[line].record;
    const std::string_view statement = check::classify_line(record).statement;
    const auto first = static_cast<std::size_t>(reference.at.column - 1);
    ReferenceEdit found{ReferenceRoom::not_the_label, {}};
    // A record without a statement field keeps not_the_label and is refused as a split label.
    if (!statement.empty()) {
      // A tab-format line's field ends 66 columns after its start, and
      // never past column 72.
      const std::size_t room_end =
          std::min(offset_in(record, statement) + kStatementWidth, check::kLastStatementColumn);
      found = reference_edit(record, first, room_end, reference.label, to);
    }
    const std::string from = std::to_string(reference.label);
    switch (found.room) {
      case ReferenceRoom::fits:
        edits.push_back({line, std::move(found.edit)});
        return;
      case ReferenceRoom::no_room:
        refusals.push_back({reference.at, "no room to write label " + from + " as " +
                                              std::to_string(to) +
                                              ": the columns after it up to column 72 are not "
                                              "blank"});
        return;
      case ReferenceRoom::not_the_label:
        refusals.push_back({reference.at, "label " + from +
                                              " is split (by a tab, or onto the next line), "
                                              "which is not renumbered"});
        return;
    }
  }

  const std::vector<SourceLine>& lines_;
  const RenumberOptions& options_;
  std::vector<PlacedEdit>& edits_;
};

std::string apply_edits(const std::vector<SourceLine>& lines, std::vector<PlacedEdit>& edits,
                        std::size_t size) {
  // Sorting by line and then by start lets one forward pass over the lines splice each edit in
  // place.
  std::sort(edits.begin(), edits.end(), [](const PlacedEdit& a, const PlacedEdit& b) {
    return a.line != b.line ? a.line < b.line : a.edit.begin < b.edit.begin;
  });
  std::string text;
  // Reserves a little over the source size, since longer labels can make the text grow.
  text.reserve(size + size / 16);
  auto edit = edits.begin();
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const std::string_view record = lines[line].record;
    std::size_t copied = 0;
    for (; edit != edits.end() && edit->line == line; ++edit) {
      // Copies the untouched bytes between the previous edit's end and this edit's start.
      text.append(record.substr(copied, edit->edit.begin - copied));
      text += edit->edit.text;
      copied = edit->edit.end;
    }
    text.append(record.substr(copied));
    // Each line's own end is put back, so CRLF ends and a last line without LF come out as they
    // went in.
    text.append(lines[line].line_end);
  }
  return text;
}

// Whether `after` reads as `before` with its labels mapped: the same
// lines, definitions, references and findings. Columns are left out: a
// right-justified label field starts elsewhere when its label's length
// changes.
bool reads_the_same(const AnalysedUnit& before, const AnalysedUnit& after, const LabelMap& map) {
  const check::UnitLabels& old_labels = before.labels;
  const check::UnitLabels& new_labels = after.labels;
  // Sizes are compared first, so the index loops below stay in range for both units.
  if (old_labels.first_line != new_labels.first_line ||
      old_labels.last_line != new_labels.last_line ||
      old_labels.definitions.size() != new_labels.definitions.size() ||
      old_labels.references.size() != new_labels.references.size() ||
      before.findings.size() != after.findings.size()) {
    return false;
  }
  for (std::size_t k = 0; k < old_labels.definitions.size(); ++k) {
    const check::LabelDefinition& old_one = old_labels.definitions[k];
    const check::LabelDefinition& new_one = new_labels.definitions[k];
    if (old_one.at.line != new_one.at.line || old_one.is_format != new_one.is_format ||
        map(old_one.label) != new_one.label) {
      return false;
    }
  }
  for (std::size_t k = 0; k < old_labels.references.size(); ++k) {
    const check::LabelReference& old_one = old_labels.references[k];
    const check::LabelReference& new_one = new_labels.references[k];
    if (old_one.at.line != new_one.at.line || old_one.kind != new_one.kind ||
        map(old_one.label) != new_one.label) {
      return false;
    }
  }
  for (std::size_t k = 0; k < before.findings.size(); ++k) {
    const check::Finding& old_one = before.findings[k];
    const check::Finding& new_one = after.findings[k];
    // Findings are matched by line, code, mapped label and first_line, not by their message text.
    if (old_one.at.line != new_one.at.line || old_one.code != new_one.code ||
        map(old_one.label) != new_one.label || old_one.first_line != new_one.first_line) {
      return false;
    }
  }
  return true;
}

}  // namespace

Renumbering renumber_source(std::string_view source, const RenumberOptions& options) {
  const std::vector<SourceLine> lines = split_source_lines(source);
  const std::vector<AnalysedUnit> units = analyse(source);
  Renumbering result;
  std::vector<PlacedEdit> edits;
  // One map per unit, filled while planning and kept for the comparison against the reanalysis.
  std::vector<LabelMap> maps(units.size());
  UnitPlanner planner(lines, options, edits);
  for (std::size_t k = 0; k < units.size(); ++k) {
    result.units.push_back(planner.plan(units[k], maps[k]));
    if (!result.units.back().refusals.empty()) result.refused = true;
  }
  // A single refused unit refuses the whole file, and no text is built.
  if (result.refused) return result;
  result.text = apply_edits(lines, edits, source.size());

  // Read again: what the edits cannot foresee (a label text that also
  // counts for a Hollerith constant, say) shows here as a difference.
  const std::vector<AnalysedUnit> renumbered = analyse(result.text);
  for (std::size_t k = 0; k < units.size(); ++k) {
    // If the unit count changed, units can no longer be paired by index, so every unit is refused.
    const bool same =
        renumbered.size() == units.size() && reads_the_same(units[k], renumbered[k], maps[k]);
    if (same) continue;
    result.units[k].refusals.push_back(
        {{units[k].labels.first_line, 1}, "the unit would not read the same once renumbered"});
    result.refused = true;
  }
  // Keeps the rule that a refused renumbering carries no text.
  if (result.refused) result.text.clear();
  return result;
}

}  // namespace numtab::renumber
