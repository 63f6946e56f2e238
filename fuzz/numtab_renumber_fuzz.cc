// Renumbering arbitrary input: it either refuses, with a reason for some
// unit and no text, or gives a source that differs from the input only in
// label texts (digits and blanks of columns 1-72; the rest of every line
// and every line end as they were), whose checks find the same things with
// the labels mapped in the order they are defined, and which renumbering
// again leaves as it is. The first byte chooses START and STEP.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "numtab/check/source_analysis.h"
#include "numtab/renumber/renumbering.h"
#include "record_io/record_reader.h"
#include "record_io/streams.h"

namespace {

using numtab::check::LabelValue;

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t stop = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, stop - start));
    start = stop;
  }
  return lines;
}

// The bytes of `text` that are neither digits nor blanks.
std::string without_label_texts(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (c != ' ' && (c < '0' || c > '9')) kept += c;
  }
  return kept;
}

// Where a tab among the first six bytes ends the label field, or npos.
std::size_t label_tab(std::string_view line) {
  return line.substr(0, 6).find('\t');
}

// Two versions of a line: the same bytes but for digits and blanks up to
// column 72, the same bytes from there on. In a tab-format line the
// columns are counted from the tab, which a longer label may push right.
bool same_but_label_texts(std::string_view old_line, std::string_view new_line) {
  std::size_t old_start = 0;
  std::size_t new_start = 0;
  std::size_t width = 72;
  const std::size_t old_tab = label_tab(old_line);
  if (old_tab != std::string_view::npos) {
    const std::size_t new_tab = new_line.find('\t');
    if (new_tab == std::string_view::npos || without_label_texts(old_line.substr(0, old_tab)) !=
                                                 without_label_texts(new_line.substr(0, new_tab))) {
      return false;
    }
    old_start = old_tab;
    new_start = new_tab;
    const bool continuation = old_tab + 1 < old_line.size() && old_line[old_tab + 1] >= '1' &&
                              old_line[old_tab + 1] <= '9';
    width = continuation ? 68 : 67;  // the tab, the mark, 66 statement columns
  }
  const std::string_view old_rest = old_line.substr(old_start);
  const std::string_view new_rest = new_line.substr(new_start);
  return without_label_texts(old_rest.substr(0, width)) ==
             without_label_texts(new_rest.substr(0, width)) &&
         old_rest.substr(std::min(width, old_rest.size())) ==
             new_rest.substr(std::min(width, new_rest.size()));
}

bool only_label_texts_differ(const std::string& before, const std::string& after) {
  const std::vector<std::string> old_lines = split_lines(before);
  const std::vector<std::string> new_lines = split_lines(after);
  if (old_lines.size() != new_lines.size()) return false;
  for (std::size_t k = 0; k < old_lines.size(); ++k) {
    if (!same_but_label_texts(old_lines[k], new_lines[k])) return false;
  }
  return true;
}

numtab::check::SourceAnalysis analyse(const std::string& text) {
  record_io::RecordSource source(std::make_unique<record_io::MemorySource>(text), "source");
  return numtab::check::analyse_source(source);
}

bool checks_the_same(const std::string& before_text, const std::string& after_text,
                     const numtab::renumber::RenumberOptions& options) {
  const std::vector<std::string> lines = split_lines(before_text);
  const auto before = analyse(before_text);
  const auto after = analyse(after_text);
  if (before.units.size() != after.units.size()) return false;
  std::vector<std::map<LabelValue, LabelValue>> mappings;
  for (std::size_t u = 0; u < before.units.size(); ++u) {
    const auto& old_unit = before.units[u];
    const auto& new_unit = after.units[u];
    auto& mapping = mappings.emplace_back();
    if (old_unit.definitions.size() != new_unit.definitions.size() ||
        old_unit.references.size() != new_unit.references.size()) {
      return false;
    }
    for (std::size_t k = 0; k < old_unit.definitions.size(); ++k) {
      const LabelValue expected = options.start + static_cast<LabelValue>(k) * options.step;
      if (new_unit.definitions[k].label != expected ||
          new_unit.definitions[k].at.line != old_unit.definitions[k].at.line) {
        return false;
      }
      mapping.emplace(old_unit.definitions[k].label, expected);
    }
    for (std::size_t k = 0; k < old_unit.references.size(); ++k) {
      const auto& old_one = old_unit.references[k];
      const auto& new_one = new_unit.references[k];
      const auto found = mapping.find(old_one.label);
      // A label that grows before a tab moves the rest of its line.
      const bool tab_line =
          label_tab(lines[static_cast<std::size_t>(old_one.at.line - 1)]) != std::string::npos;
      if (found == mapping.end() || new_one.label != found->second ||
          new_one.at.line != old_one.at.line ||
          (!tab_line && new_one.at.column != old_one.at.column) || new_one.kind != old_one.kind) {
        return false;
      }
    }
  }
  if (before.findings.size() != after.findings.size()) return false;
  for (std::size_t k = 0; k < before.findings.size(); ++k) {
    const auto& old_one = before.findings[k];
    const auto& new_one = after.findings[k];
    if (old_one.code != new_one.code || old_one.at.line != new_one.at.line ||
        old_one.severity == numtab::check::Severity::error) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const numtab::renumber::RenumberOptions options{static_cast<LabelValue>(1 + data[0] % 16 * 100),
                                                  static_cast<LabelValue>(1 + data[0] / 16 * 7)};
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto renumbering = numtab::renumber::renumber_source(input, options);
  if (renumbering.refused) {
    bool reason = false;
    for (const auto& unit : renumbering.units) reason = reason || !unit.refusals.empty();
    if (!reason || !renumbering.text.empty()) __builtin_trap();
    return 0;
  }
  if (!only_label_texts_differ(input, renumbering.text)) __builtin_trap();
  if (!checks_the_same(input, renumbering.text, options)) __builtin_trap();
  const auto again = numtab::renumber::renumber_source(renumbering.text, options);
  if (again.refused || again.text != renumbering.text) __builtin_trap();
  return 0;
}
