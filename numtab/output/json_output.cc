/*
 * Builds the compact JSON texts for one file's part of the document: a listing object, a quoted
 * name, a unit's cross-reference and single findings. Each public function builds an ordered_json
 * value, so keys keep the order written, and serialises it through document(). Source text is ISO
 * 8859-1 and is widened to UTF-8 before it goes in. The file name is passed through, and invalid
 * UTF-8 bytes in it are replaced at dump time.
 */
#include "numtab/output/json_output.h"

#include <nlohmann/json.hpp>

#include "numtab/check/cross_reference.h"

namespace numtab::output {

namespace {

using json = nlohmann::ordered_json;

// Each byte is its own code point, so a byte of 0x80 or above becomes two UTF-8 bytes. For
// example, 0xE9 gives 0xC3 0xA9. The output can be up to twice the input size, so the reserve is
// only a lower bound.
std::string utf8_from_latin1(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

// Strips blanks only, not tabs. An empty or all-blank text gives "".
std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string document(const json& file) {
  // The dump is compact (indent -1) and not forced to ASCII. The replace handler substitutes
  // U+FFFD for bytes that are not valid UTF-8 instead of throwing.
  return file.dump(-1, ' ', false, json::error_handler_t::replace);
}

json position(const check::SourcePosition& at) {
  return {{"line", at.line}, {"column", at.column}};
}

json unit_object(const check::UnitLabels& unit) {
  json labels = json::array();
  const check::CrossReference cross_reference(unit);
  for (const check::LabelEntry& entry : cross_reference.entries()) {
    // The definition stays null for a label that is referenced but not defined in the unit.
    json definition = nullptr;
    if (entry.definition != nullptr) {
      definition = position(entry.definition->at);
      definition["format"] = entry.definition->is_format;
    }
    json references = json::array();
    for (const check::LabelReference* reference : entry.references) {
      json item = position(reference->at);
      item["kind"] = check::reference_kind_name(reference->kind);
      references.push_back(std::move(item));
    }
    labels.push_back({{"label", entry.label},
                      {"definition", std::move(definition)},
                      {"references", std::move(references)}});
  }
  return {{"first_line", unit.first_line},
          {"last_line", unit.last_line},
          {"labels", std::move(labels)}};
}

json finding_object(std::string_view file, const check::Finding& finding) {
  json item = {{"file", file},
               {"line", finding.at.line},
               {"column", finding.at.column},
               {"severity", check::severity_name(finding.severity)},
               {"code", check::finding_code_name(finding.code)},
               {"message", check::finding_message(finding)}};
  // Findings not about a label get a null "label", so every finding object has the same keys.
  item["label"] = check::is_about_a_label(finding.code) ? json(finding.label) : json(nullptr);
  return item;
}

}  // namespace

std::string listing_json(std::string_view file, const std::vector<ModuleSummary>& modules) {
  json items = json::array();
  for (const ModuleSummary& module : modules) {
    json labels = json::array();
    for (const Label& label : module.labels) {
      labels.push_back(utf8_from_latin1(trimmed(std::string_view(label.data(), label.size()))));
    }
    const std::string_view first_line = module.first_line;
    items.push_back({{"number", module.number},
                     {"first_line",
                      utf8_from_latin1(first_line.substr(0, first_line.find_last_not_of(' ') + 1))},
                     {"lines", module.lines},
                     {"labelled_lines", module.labels.size()},
                     {"labels", std::move(labels)},
                     {"ended", module.ended}});
  }
  return document({{"name", file}, {"modules", std::move(items)}});
}

std::string json_string(std::string_view text) {
  return document(json(text));
}

std::string unit_json(const check::UnitLabels& unit) {
  return document(unit_object(unit));
}

std::string finding_json(std::string_view file, const check::Finding& finding) {
  return document(finding_object(file, finding));
}

std::string unreadable_finding_json(std::string_view file, std::string_view message) {
  // A file that cannot be read has no position, so "line" and "column" are null.
  return document({{"file", file},
                   {"line", nullptr},
                   {"column", nullptr},
                   {"severity", check::severity_name(check::Severity::error)},
                   {"code", check::finding_code_name(check::FindingCode::unreadable_file)},
                   {"message", message},
                   {"label", nullptr}});
}

}  // namespace numtab::output
