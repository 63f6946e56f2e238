/*
 * Applies an export's content options to the report model in place. For each chosen part, every
 * block passes through control_block, which drops rows with kept_by_rules and then applies the
 * labels. kept_by_rules tests each rule's glob against the block key, the variable name and the
 * row key. Variables left without rows are removed, and then blocks left without variables. Parts
 * that were not chosen lose all their blocks. The variants then take the --model-names.
 */
#include "tabvar/model/content_control.h"

#include <algorithm>

namespace tabvar {

namespace {

// Matches a bracket set at `pattern[i]` (just after '[') against `c`;
// moves `i` past the closing bracket. Nothing when the set is not closed,
// so that the '[' stands for itself.
std::optional<bool> set_matches(std::string_view pattern, std::size_t& i, char c) {
  std::size_t j = i;
  // A '!' or '^' right after '[' negates the set. Because of `first`, the next character, even
  // ']', is a member.
  const bool negated = j < pattern.size() && (pattern[j] == '!' || pattern[j] == '^');
  if (negated) ++j;
  bool matched = false;
  bool first = true;
  for (; j < pattern.size() && (first || pattern[j] != ']'); ++j, first = false) {
    // A '-' followed by ']' stands for itself. So "[a-c]" against 'b' matches the range, and the
    // loop then stops on the ']'.
    if (j + 2 < pattern.size() && pattern[j + 1] == '-' && pattern[j + 2] != ']') {
      matched = matched || (pattern[j] <= c && c <= pattern[j + 2]);
      j += 2;
    } else {
      matched = matched || pattern[j] == c;
    }
  }
  // The set is not closed, so `i` stays untouched.
  if (j >= pattern.size()) return std::nullopt;
  i = j + 1;
  return matched != negated;
}

const std::string* relabel_for(const TableOptions& options, std::string_view name) {
  if (name.empty()) return nullptr;
  // The last --label of a name wins, as a later option does.
  for (auto it = options.labels.rbegin(); it != options.labels.rend(); ++it) {
    if (it->name == name) return &it->text;
  }
  return nullptr;
}

void relabel_row(ModelRow& row, const std::string& text) {
  row.label = text;
  const int indent = row.label_lines.empty() ? 1 : row.label_lines.front().indent;
  row.label_lines = {{indent, row.label, static_cast<int>(text.size())}};
}

void control_block(ModelBlock& block, const TableOptions& options) {
  if (const std::string* title = relabel_for(options, block.key)) block.title = *title;
  for (ModelVariable& variable : block.variables) {
    // Rows are filtered before any relabelling, so --label only reaches rows that are kept.
    std::erase_if(variable.rows, [&](const ModelRow& row) {
      return !kept_by_rules(options.content, {block.key, variable.name, row.key});
    });
    if (const std::string* text = relabel_for(options, variable.name)) {
      variable.description = *text;
    }
    for (ModelRow& row : variable.rows) {
      if (row.label_lines.empty()) continue;
      if (const std::string* text = relabel_for(options, row.key)) relabel_row(row, *text);
    }
  }
  std::erase_if(block.variables, [](const ModelVariable& v) { return v.rows.empty(); });
}

}  // namespace

bool glob_matches(std::string_view pattern, std::string_view text) {
  // Iterative matching with one backtrack point, the last star seen:
  // linear in practice and never recursive, whatever the pattern.
  std::size_t p = 0;
  std::size_t t = 0;
  std::size_t star = std::string_view::npos;
  std::size_t star_text = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = ++p;
      star_text = t;
      continue;
    }
    if (p < pattern.size()) {
      std::size_t next = p + 1;
      bool matched = false;
      if (pattern[p] == '?') {
        matched = true;
      } else if (pattern[p] == '[') {
        const auto in_set = set_matches(pattern, next, text[t]);
        // An unclosed '[' matches only a literal '[' and uses one pattern character.
        matched = in_set.has_value() ? *in_set : text[t] == '[';
        if (!in_set.has_value()) next = p + 1;
      } else {
        matched = pattern[p] == text[t];
      }
      if (matched) {
        p = next;
        ++t;
        continue;
      }
    }
    if (star == std::string_view::npos) return false;
    p = star;
    t = ++star_text;
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool kept_by_rules(const std::vector<ContentRule>& rules,
                   std::initializer_list<std::string_view> names) {
  // With no rules, every item is kept.
  if (rules.empty()) return true;
  bool kept = !rules.front().keep;
  for (const ContentRule& rule : rules) {
    const bool matched = std::any_of(names.begin(), names.end(), [&](std::string_view name) {
      return !name.empty() && glob_matches(rule.pattern, name);
    });
    // The last matching rule decides. For example, a lone --keep 'L*' starts a LINC row as
    // dropped, and the match then keeps it.
    if (matched) kept = rule.keep;
  }
  return kept;
}

void apply_content_control(ReportModel& model, const TableOptions& options) {
  for (std::size_t p = 0; p < model.parts.size(); ++p) {
    ModelPart& part = model.parts[p];
    // A part that was not chosen stays in the model, marked left out and with no blocks.
    part.included = options.parts[p];
    if (!part.included) {
      part.blocks.clear();
      continue;
    }
    for (ModelBlock& block : part.blocks) control_block(block, options);
    std::erase_if(part.blocks, [](const ModelBlock& block) { return block.variables.empty(); });
  }
  // Extra names are ignored; variants beyond the names given keep their own names.
  const std::size_t named = std::min(options.model_names.size(), model.variants.size());
  for (std::size_t j = 0; j < named; ++j) model.variants[j].name = options.model_names[j];
}

}  // namespace tabvar
