#include "tabvar/input/definitions_loader.h"

#include <algorithm>
#include <string>

#include "record_io/fatal_error.h"
#include "tabvar/input/control_input.h"

namespace tabvar {

namespace {

struct DefinitionLayouts {
  record_io::Layout french_category = record_io::compile_layout("(I2,A8,A35)");
  record_io::Layout english_category = record_io::compile_layout("(I2,A8,35X,A35)");
  record_io::Layout separator = record_io::compile_layout("(2X,A8)");
  record_io::Layout french_matrix = record_io::compile_layout("(2X,A8,A35)");
  record_io::Layout english_matrix = record_io::compile_layout("(2X,A8,35X,A35)");
  record_io::Layout header_echo = record_io::compile_layout("(/,/,I5,5X,A8,5X,A35)");
  record_io::Layout category_echo = record_io::compile_layout("(/,10X,I5,5X,A35,5X,A8)");
};

const DefinitionLayouts& layouts() {
  static const DefinitionLayouts compiled;
  return compiled;
}

void store_category(const DefinitionsRecord& record, RunTables& tables) {
  Definitions& definitions = tables.definitions;
  definitions.add_category(record.name, record.code);
  // Every matching record overwrites: the last one in the file wins.
  for (int m = 0; m < count_of(tables.card.NDT); ++m) {
    if (tables.HNAME[m] == record.name) definitions.HDESC[m] = record.description;
  }
}

// Reads the categories of one block up to and including its end record.
void load_block_categories(record_io::RecordReader& file, RunTables& tables,
                           record_io::RecordWriter& out) {
  for (;;) {
    const DefinitionsRecord record = read_definitions_record(file, tables.card.NVS);
    if (record.name == blanks<8>()) return;
    if (tables.definitions.NCAT == kMaxCategories) {
      throw record_io::FatalError(
          record_io::Failure::limit, file.stream_name(), file.record_number(),
          "more than " + std::to_string(kMaxCategories) + " category records");
    }
    store_category(record, tables);
    if (tables.card.NLIST != 0) {
      record_io::write_records(out, layouts().category_echo,
                               {record.code, record.description, record.name});
    }
  }
}

}  // namespace

DefinitionsRecord read_definitions_record(record_io::RecordReader& file, std::int32_t nvs) {
  const record_io::Layout& layout =
      nvs == 0 ? layouts().french_category : layouts().english_category;
  DefinitionsRecord record;
  record_io::read_records(file, layout, {record.code, record.name, record.description});
  return record;
}

void load_definitions(record_io::RecordReader& file, RunTables& tables,
                      record_io::RecordWriter& out) {
  const ControlCard& card = tables.card;
  tables.definitions.NCAT = 0;
  tables.definitions.first_category.clear();
  for (int b = 1; b <= count_of(card.NBLOC); ++b) {
    const DefinitionsRecord header = read_definitions_record(file, card.NVS);
    if (card.NLIST != 0) {
      record_io::write_records(out, layouts().header_echo, {b, header.name, header.description});
    }
    load_block_categories(file, tables, out);
  }

  Name separator = blanks<8>();
  record_io::read_records(file, layouts().separator, {separator});

  const record_io::Layout& matrix_layout =
      card.NVS == 0 ? layouts().french_matrix : layouts().english_matrix;
  Definitions& definitions = tables.definitions;
  for (int j = 0; j < count_of(card.NMATR); ++j) {
    record_io::read_records(file, matrix_layout, {definitions.MATNAME[j], definitions.MATDESC[j]});
  }
}

std::optional<int> find_category(const Definitions& definitions, const Name& name) {
  const auto found = definitions.first_category.find(Definitions::key(name));
  if (found == definitions.first_category.end() || found->second >= definitions.NCAT) {
    return std::nullopt;
  }
  return found->second;
}

std::optional<int> find_matrix(const Definitions& definitions, std::int32_t nmatr,
                               const Name& name) {
  const auto end = definitions.MATNAME.begin() + std::min(count_of(nmatr), kMaxMatrices);
  const auto found = std::find(definitions.MATNAME.begin(), end, name);
  if (found == end) return std::nullopt;
  return static_cast<int>(found - definitions.MATNAME.begin());
}

}  // namespace tabvar
