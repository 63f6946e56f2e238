/*
 * Formats a renumbering as text: refusals as "file:line:column: error: message" lines, the
 * per-unit mapping a dry run prints, and a one-line count of refused units. Each unit contributes
 * its refusals, or its header and mapping lines, in the order of renumbering.units.
 */
#include "numtab/renumber/renumber_text.h"

#include <algorithm>

namespace numtab::renumber {

namespace {

// Width of the old label, right-aligned as the cross-reference's labels.
constexpr std::size_t kLabelWidth = 7;

// Pads on the left to right-align; text already as wide as width or wider is written whole.
void append_right(std::string& out, const std::string& text, std::size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

}  // namespace

void append_refusals(std::string& out, std::string_view file, const Renumbering& renumbering) {
  for (const UnitRenumbering& unit : renumbering.units) {
    for (const Refusal& refusal : unit.refusals) {
      out += file;
      out += ':';
      check::append_number(out, refusal.at.line);
      out += ':';
      check::append_number(out, refusal.at.column);
      out += ": error: ";
      out += refusal.message;
      out += '\n';
    }
  }
}

void append_mapping(std::string& out, std::string_view file, const Renumbering& renumbering) {
  std::size_t number = 0;
  for (const UnitRenumbering& unit : renumbering.units) {
    out += file;
    out += ": unit ";
    // Units are numbered from 1, in their order in renumbering.units.
    check::append_number(out, static_cast<std::int64_t>(++number));
    out += ", lines ";
    check::append_number(out, unit.first_line);
    out += '-';
    check::append_number(out, unit.last_line);
    out += '\n';
    // A refused unit can still carry changes, since labels are mapped before a reference is found
    // to have no room; those changes are not shown.
    if (!unit.refusals.empty()) {
      out += "  not renumbered\n";
    } else if (unit.changes.empty()) {
      out += "  no labels\n";
    }
    for (const LabelChange& change : unit.changes) {
      // Keeps those partial changes of a refused unit out of the output.
      if (!unit.refusals.empty()) break;
      append_right(out, std::to_string(change.from), kLabelWidth);
      out += " -> ";
      out += std::to_string(change.to);
      out += '\n';
    }
  }
}

std::string refused_count(const Renumbering& renumbering) {
  const auto refused =
      std::count_if(renumbering.units.begin(), renumbering.units.end(),
                    [](const UnitRenumbering& unit) { return !unit.refusals.empty(); });
  // The noun is singular only for exactly one unit: "0 of 1 unit refused", "1 of 3 units refused".
  return std::to_string(refused) + " of " + std::to_string(renumbering.units.size()) +
         (renumbering.units.size() == 1 ? " unit" : " units") + " refused";
}

}  // namespace numtab::renumber
