/*
 * Writes PART I's presented statistics by reading the definitions file a second time from its
 * start. The file holds NBLOC blocks, and each block is a header record, its category records and
 * an end record with a blank name. Category numbers K run on across blocks and follow the first
 * reading. A block's heading is written only before its first category that some variant uses, so
 * a block without one writes nothing. The file is closed at the end, so this call needs a file
 * left open by the first reading.
 */
#include "tabvar/report/part1_statistics.h"

#include <string>

#include "record_io/fatal_error.h"
#include "record_io/named_file.h"
#include "record_io/record_reader.h"
#include "tabvar/input/definitions_loader.h"
#include "tabvar/report/report_rows.h"
#include "tabvar/report/statistic_cells.h"
#include "tabvar/report/underline.h"
#include "tabvar/report/variable_heading.h"

namespace tabvar {

namespace {

// A block header, category or end-of-block record of the definitions file.
struct DefinitionsRecord {
  // The three fields are read with one layout for every kind of record: header, category and end
  // of block.
  std::int32_t code = 0;
  Name name = blanks<8>();
  Description description = blanks<35>();
};

DefinitionsRecord read_definitions_record(record_io::RecordReader& file,
                                          const record_io::Layout& layout) {
  DefinitionsRecord record;
  record_io::read_records(file, layout, {record.code, record.name, record.description});
  return record;
}

bool used_by_some_variant(const RunTables& tables, int category) {
  const int variants = variant_count(tables.card);
  for (int j = 0; j < variants; ++j) {
    if (tables.variants[j].USED[category] != 0) return true;
  }
  return false;
}

bool lam_label_suppressed(const std::array<char, 3>& code) {
  // The code " nl" hides the LAM cell even for a category the variant uses.
  return code == std::array<char, 3>{' ', 'n', 'l'};
}

void write_lam_row(record_io::RecordWriter& out, const RunTables& tables, int category) {
  const int variants = variant_count(tables.card);
  CellRow cells = blank_cell_row();
  for (int j = 0; j < variants; ++j) {
    const Variant& variant = tables.variants[j];
    if (variant.USED[category] != 0 && !lam_label_suppressed(variant.LAMCODE[category])) {
      cells[j] = lam_cell(variant.LAMGRP[category]);
    }
  }
  write_continuation_row(out, cells, variants);
}

// Writes one category's rows in this order: description, underline, selected statistics and the
// LAM row. A variant that does not use the category keeps blank cells throughout.
void write_category(record_io::RecordWriter& out, const RunTables& tables, int category,
                    const Description& description) {
  const int variants = variant_count(tables.card);
  StatisticCells cells = blank_statistic_cells();
  for (int j = 0; j < variants; ++j) {
    const Variant& variant = tables.variants[j];
    if (variant.USED[category] != 0) {
      fill_variant_statistics(cells, j, variant.STATS[category], variant.REFDER, TStatistic::shown);
    }
  }
  const Name& name = tables.definitions.CATNAME[category];
  const std::int32_t type = tables.definitions.CATTYPE[category];
  write_description_row(out, description, name);
  write_underline_row(out, type, name);
  write_selected_statistic_rows(out, tables, cells);
  write_lam_row(out, tables, category);
}

}  // namespace

void write_presented_statistics(RunTables& tables, record_io::RecordWriter& out) {
  if (!tables.definitions_file) {
    throw record_io::FatalError(record_io::Failure::open, "", 0,
                                "the definitions file is not open for its second reading");
  }
  record_io::RecordReader& file = *tables.definitions_file;
  record_io::rewind_file(file);
  // The same layouts as the first reading, so that category K is the same record.
  const record_io::Layout& layout = category_record_layout(tables.card.NVS);

  // This counter advances for every category record, used or not. Skipping an unused category
  // therefore never shifts K for the categories after it.
  int next_category = 0;  // K of the next category record, 0-based
  for (int block = 0; block < tables.card.NBLOC; ++block) {
    const DefinitionsRecord header = read_definitions_record(file, layout);
    int written = 0;
    for (;;) {
      const DefinitionsRecord entry = read_definitions_record(file, layout);
      // A blank name ends the block, and that end record is not counted as a category.
      if (is_blank(text_of(entry.name))) break;
      // The check runs before K is taken, so at most kMaxCategories records are accepted; the next
      // one is a fatal limit error that names the file and record.
      if (next_category >= kMaxCategories) {
        throw record_io::FatalError(
            record_io::Failure::limit, file.stream_name(), file.record_number(),
            "more than " + std::to_string(kMaxCategories) + " category records");
      }
      const int category = next_category++;
      if (!used_by_some_variant(tables, category)) continue;
      // The block heading is written just before the first used category of the block.
      if (++written == 1) write_variable_heading(out, header.name, header.description);
      write_category(out, tables, category, entry.description);
    }
  }
  record_io::close_file(tables.definitions_file);
}

}  // namespace tabvar
