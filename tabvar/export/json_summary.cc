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
#include <cstddef>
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

void write_optional_number(JsonWriter& json, std::optional<double> value) {
  if (value) {
    json.number(*value);
  } else {
    json.null();
  }
}

void write_estimate(JsonWriter& json, const SummaryEstimate& estimate, Statistic statistic) {
  const bool present = estimate.kind != SummaryEstimate::Kind::absent;
  const bool tested = estimate.kind == SummaryEstimate::Kind::estimated && estimate.t.has_value();
  json.begin_object();
  json.key("state").word(estimate_state_name(estimate.kind));
  json.key("value");
  write_optional_number(json, present ? std::optional(estimate.value) : std::nullopt);
  json.key("t");
  write_optional_number(json, tested ? estimate.t : std::nullopt);
  json.key("statistic");
  write_optional_number(json, statistic_value(estimate, statistic));
  json.key("ci");
  if (tested && statistic == Statistic::ci) {
    json.begin_array();
    json.number(estimate.interval_low());
    json.number(estimate.interval_high());
    json.end_array();
  } else {
    json.null();
  }
  json.key("marks").integer(estimate.marks);
  json.end_object();
}

void write_row(JsonWriter& json, const SummaryRow& row, Statistic statistic) {
  json.begin_object();
  json.key("key").text(row.key);
  json.key("name").text(row.name);
  json.key("label").text(row.label);
  json.key("estimates").array(row.estimates, [&](const SummaryEstimate& estimate) {
    write_estimate(json, estimate, statistic);
  });
  json.end_object();
}

void write_section(JsonWriter& json, const SummarySection& section, Statistic statistic) {
  json.begin_object();
  json.key("key").text(section.key);
  json.key("title").text(section.title);
  json.key("rows").array(section.rows,
                         [&](const SummaryRow& row) { write_row(json, row, statistic); });
  json.end_object();
}

void write_footer_row(JsonWriter& json, const SummaryFooterRow& row) {
  json.begin_object();
  json.key("key").text(row.key);
  json.key("label").text(row.label);
  json.key("values").array(row.cells, [&](const ModelCell& cell) { json.cell(cell); });
  json.end_object();
}

void write_group(JsonWriter& json, const ColumnGroup& group) {
  json.begin_object();
  json.key("title").text(group.title);
  json.key("first").integer(group.first);
  json.key("last").integer(group.last);
  json.end_object();
}

// About 120 bytes an estimate, most of the document.
std::size_t expected_size(const SummaryTable& table) {
  std::size_t estimates = 0;
  for (const SummarySection& section : table.sections) {
    for (const SummaryRow& row : section.rows) estimates += row.estimates.size() + 1;
  }
  return 4096 + 120 * estimates;
}

}  // namespace

std::string render_json_summary(const SummaryTable& table) {
  const Statistic statistic = table.statistic;
  JsonWriter json(expected_size(table));
  json.begin_object();
  json.key("format").word("tabvar-comparison");
  json.key("format_version").integer(1);
  json.key("table").word("summary");
  json.key("language").word(language_code(table.language));
  json.key("title");
  if (table.title.empty()) {
    json.null();
  } else {
    json.text(table.title);
  }
  json.key("columns").array(table.column_titles,
                            [&](const std::string& title) { json.text(title); });
  json.key("groups").array(table.groups,
                           [&](const ColumnGroup& group) { write_group(json, group); });
  json.key("statistic").word(statistic_name(statistic));
  json.key("star_levels").array(table.star_levels, [&](double level) { json.number(level); });
  json.key("sections").array(table.sections, [&](const SummarySection& section) {
    write_section(json, section, statistic);
  });
  json.key("footer").array(table.footer,
                           [&](const SummaryFooterRow& row) { write_footer_row(json, row); });
  json.key("notes").array(table.notes, [&](const std::string& note) { json.text(note); });
  json.end_object();
  return json.finish();
}

}  // namespace tabvar
