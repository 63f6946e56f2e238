// The summary table as CSV or SCSV in long form, one record per row and
// variant, so that a statistics package reads every number in a column of
// its own and pivots the variants back into columns if it wants them:
//
//   record,section,section_title,key,name,label,column,variant,group,
//   value,t,statistic,ci_low,ci_high,marks,state
//
// record is "title" (--title, in label), "estimate", "footer" or "note"
// (one per note, in label). An estimate record has its section's key and
// title, the row's key, variable name and label, the variant's column
// (1 for the first), title and group title; the value and t-statistic at
// full precision; the chosen statistic (t, se or p) or, with ci, the
// interval's bounds; the number of significance marks (empty without a
// t-statistic or without star levels); the state: "estimated", "fixed"
// (the value it was held at, nothing else) or "absent" (no number). A
// footer record has the row's key and label, the variant and the value.
// Numbers are the shortest texts that read back to the same double, with
// a decimal comma in SCSV; NaN, Infinity and -Infinity as such.
#include <optional>
#include <string>
#include <string_view>

#include "tabvar/export/csv_writer.h"
#include "tabvar/export/export.h"
#include "tabvar/export/export_text.h"
#include "tabvar/model/summary_table.h"

namespace tabvar {

namespace {

constexpr std::string_view kColumns[] = {
    "record", "section", "section_title", "key",   "name", "label",
    "column", "variant", "group",         "value", "t",    "statistic",
    "ci_low", "ci_high", "marks",         "state",
};
constexpr int kFieldsAfterLabel = 10;  // column ... state
constexpr int kFieldsAfterValue = 6;   // t ... state

// The title of the group over column `column` (1-based); empty for none.
std::string_view group_title(const SummaryTable& table, int column) {
  for (const ColumnGroup& group : table.groups) {
    if (group.first <= column && column <= group.last) return group.title;
  }
  return {};
}

void optional_number(CsvWriter& csv, std::optional<double> value) {
  if (value) {
    csv.number_field(shortest_number(*value));
  } else {
    csv.field({});
  }
}

// A record of text alone: the title or a note.
void write_text_record(CsvWriter& csv, std::string_view record, std::string_view latin1) {
  csv.field(record);
  csv.empty_fields(4);
  csv.text_field(latin1);
  csv.empty_fields(kFieldsAfterLabel);
  csv.end_record();
}

void write_variant_fields(CsvWriter& csv, const SummaryTable& table, std::size_t j) {
  const int column = static_cast<int>(j) + 1;
  csv.field(std::to_string(column));
  csv.text_field(table.column_titles[j]);
  csv.text_field(group_title(table, column));
}

void write_estimate(CsvWriter& csv, const SummaryEstimate& estimate, const SummaryTable& table) {
  if (estimate.kind == SummaryEstimate::Kind::absent) {
    csv.empty_fields(kFieldsAfterValue);
    csv.field(estimate_state_name(estimate.kind));
    return;
  }
  csv.number_field(shortest_number(estimate.value));
  const bool tested = estimate.kind == SummaryEstimate::Kind::estimated && estimate.t.has_value();
  optional_number(csv, tested ? estimate.t : std::nullopt);
  optional_number(csv, statistic_value(estimate, table.statistic));
  const bool interval = tested && table.statistic == Statistic::ci;
  optional_number(csv, interval ? std::optional(estimate.interval_low()) : std::nullopt);
  optional_number(csv, interval ? std::optional(estimate.interval_high()) : std::nullopt);
  csv.field(tested && !table.star_levels.empty() ? std::to_string(estimate.marks) : "");
  csv.field(estimate_state_name(estimate.kind));
}

void write_estimates(CsvWriter& csv, const SummaryTable& table) {
  for (const SummarySection& section : table.sections) {
    for (const SummaryRow& row : section.rows) {
      for (std::size_t j = 0; j < row.estimates.size() && j < table.column_titles.size(); ++j) {
        csv.field("estimate");
        csv.text_field(section.key);
        csv.text_field(section.title);
        csv.text_field(row.key);
        csv.text_field(row.name);
        csv.text_field(row.label);
        write_variant_fields(csv, table, j);
        write_estimate(csv, row.estimates[j], table);
        csv.end_record();
      }
    }
  }
}

void write_footer(CsvWriter& csv, const SummaryTable& table) {
  for (const SummaryFooterRow& row : table.footer) {
    for (std::size_t j = 0; j < row.cells.size() && j < table.column_titles.size(); ++j) {
      csv.field("footer");
      csv.empty_fields(2);
      csv.text_field(row.key);
      csv.field({});
      csv.text_field(row.label);
      write_variant_fields(csv, table, j);
      const ModelCell& cell = row.cells[j];
      if (cell.kind == ModelCell::Kind::number) {
        csv.number_field(shortest_number(cell.number));
      } else if (cell.kind == ModelCell::Kind::count) {
        csv.field(std::to_string(cell.count));
      } else {
        csv.field({});
      }
      csv.empty_fields(kFieldsAfterValue);
      csv.end_record();
    }
  }
}

}  // namespace

std::string render_csv_summary(const SummaryTable& table, char separator) {
  CsvWriter csv(separator);
  for (const std::string_view name : kColumns) csv.field(name);
  csv.end_record();
  if (!table.title.empty()) write_text_record(csv, "title", table.title);
  write_estimates(csv, table);
  write_footer(csv, table);
  for (const std::string& note : table.notes) write_text_record(csv, "note", note);
  return csv.take();
}

}  // namespace tabvar
