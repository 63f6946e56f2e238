// The summary table as JSON (RFC 8259), described with the full table's
// document by docs/tabvar.schema.json ("table": "summary"): the column
// titles, the groups over them, the statistic and the star levels, the
// sections of rows with one estimate per column, the footer, the notes.
//
// An estimate is an object with every key present:
//   state      "estimated", "fixed" or "absent"
//   value      the coefficient or parameter at full precision (null when
//              absent; the value it was held at when fixed)
//   t          its t-statistic, null without one
//   statistic  the chosen statistic's value (t, se or p), null with ci,
//              none, or without a t-statistic
//   ci         [low, high] with the ci statistic and a t-statistic, else null
//   marks      the number of star levels its p-value is below
// Footer values are numbers, integers for counts, null when absent. Numbers
// that JSON cannot hold are "NaN", "Infinity" or "-Infinity", as in the
// full table's document. Keys keep this order.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tabvar/export/export.h"
#include "tabvar/export/export_text.h"
#include "tabvar/export/json_values.h"
#include "tabvar/model/summary_table.h"

namespace tabvar {

namespace {

Json estimate_json(const SummaryEstimate& estimate, Statistic statistic) {
  const bool present = estimate.kind != SummaryEstimate::Kind::absent;
  const bool tested = estimate.kind == SummaryEstimate::Kind::estimated && estimate.t.has_value();
  const std::optional<double> chosen = statistic_value(estimate, statistic);
  Json interval = nullptr;
  if (tested && statistic == Statistic::ci) {
    interval =
        Json::array({json_number(estimate.interval_low()), json_number(estimate.interval_high())});
  }
  Json::object_t json;
  json.reserve(6);
  json.emplace("state", estimate_state_name(estimate.kind));
  json.emplace("value", present ? json_number(estimate.value) : Json(nullptr));
  json.emplace("t", tested ? json_number(*estimate.t) : Json(nullptr));
  json.emplace("statistic", chosen ? json_number(*chosen) : Json(nullptr));
  json.emplace("ci", std::move(interval));
  json.emplace("marks", estimate.marks);
  return json;
}

Json row_json(const SummaryRow& row, Statistic statistic) {
  Json estimates = Json::array();
  for (const SummaryEstimate& estimate : row.estimates) {
    estimates.push_back(estimate_json(estimate, statistic));
  }
  return {{"key", json_text(row.key)},
          {"name", json_text(row.name)},
          {"label", json_text(row.label)},
          {"estimates", std::move(estimates)}};
}

Json section_json(const SummarySection& section, Statistic statistic) {
  Json rows = Json::array();
  for (const SummaryRow& row : section.rows) rows.push_back(row_json(row, statistic));
  return {{"key", json_text(section.key)},
          {"title", json_text(section.title)},
          {"rows", std::move(rows)}};
}

Json footer_json(const SummaryFooterRow& row) {
  Json values = Json::array();
  for (const ModelCell& cell : row.cells) values.push_back(json_cell(cell));
  return {
      {"key", json_text(row.key)}, {"label", json_text(row.label)}, {"values", std::move(values)}};
}

template <typename Item, typename ToJson>
Json array_of(const std::vector<Item>& items, ToJson to_json) {
  Json array = Json::array();
  for (const Item& item : items) array.push_back(to_json(item));
  return array;
}

}  // namespace

std::string render_json_summary(const SummaryTable& table) {
  const Statistic statistic = table.statistic;
  Json document = {
      {"format", "tabvar-comparison"},
      {"format_version", 1},
      {"table", "summary"},
      {"language", language_code(table.language)},
      {"title", table.title.empty() ? Json(nullptr) : json_text(table.title)},
      {"columns", array_of(table.column_titles, json_text)},
      {"groups", array_of(table.groups,
                          [](const ColumnGroup& group) {
                            return Json{{"title", json_text(group.title)},
                                        {"first", group.first},
                                        {"last", group.last}};
                          })},
      {"statistic", statistic_name(statistic)},
      {"star_levels", array_of(table.star_levels, json_number)},
      {"sections", array_of(table.sections,
                            [statistic](const SummarySection& section) {
                              return section_json(section, statistic);
                            })},
      {"footer", array_of(table.footer, footer_json)},
      {"notes", array_of(table.notes, json_text)},
  };
  std::string out = document.dump();
  out += '\n';
  return out;
}

}  // namespace tabvar
