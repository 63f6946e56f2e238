#include "numtab/output/text_output.h"

#include "numtab/check/cross_reference.h"

namespace numtab::output {

namespace {

// Label and "defined" columns of the cross-reference table.
constexpr std::size_t kLabelWidth = 7;
constexpr std::size_t kDefinedWidth = 16;

void append_padded(std::string& out, std::string_view text, std::size_t width, bool right) {
  const std::size_t fill = text.size() < width ? width - text.size() : 0;
  if (right) out.append(fill, ' ');
  out += text;
  // A left-aligned column too narrow for its text still ends in a blank.
  if (!right) out.append(fill > 0 ? fill : 1, ' ');
}

std::string label_text(check::LabelValue label) {
  return label == check::kTooLongLabel ? ">99999" : std::to_string(label);
}

std::string defined_text(const check::LabelDefinition* definition) {
  if (definition == nullptr) return "not defined";
  std::string text = "line " + std::to_string(definition->at.line);
  if (definition->is_format) text += " FORMAT";
  return text;
}

}  // namespace

void append_findings(std::string& out, std::string_view file,
                     std::span<const check::Finding> findings) {
  for (const check::Finding& finding : findings) {
    out += file;
    out += ':';
    check::append_number(out, finding.at.line);
    out += ':';
    check::append_number(out, finding.at.column);
    out += ": ";
    out += check::severity_name(finding.severity);
    out += ": ";
    check::append_finding_message(out, finding);
    out += '\n';
  }
}

void append_cross_reference(std::string& out, std::string_view file, std::size_t number,
                            const check::UnitLabels& unit) {
  out += file;
  out += ": unit " + std::to_string(number) + ", lines " + std::to_string(unit.first_line) + '-' +
         std::to_string(unit.last_line) + '\n';
  const check::CrossReference cross_reference(unit);
  if (cross_reference.entries().empty()) {
    out += "  no labels\n\n";
    return;
  }
  out += "  label  defined         referenced on lines\n";
  for (const check::LabelEntry& entry : cross_reference.entries()) {
    append_padded(out, label_text(entry.label), kLabelWidth, true);
    out += "  ";
    append_padded(out, defined_text(entry.definition), kDefinedWidth, false);
    if (entry.references.empty()) out += "none";
    std::int64_t previous = 0;
    for (const check::LabelReference* reference : entry.references) {
      if (reference->at.line == previous) continue;  // one mention per line
      if (previous != 0) out += ' ';
      check::append_number(out, reference->at.line);
      previous = reference->at.line;
    }
    out += '\n';
  }
  out += '\n';
}

}  // namespace numtab::output
