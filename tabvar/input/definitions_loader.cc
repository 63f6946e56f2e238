/*
 * Loads the definitions file into RunTables and answers lookups in what was loaded.
 * load_definitions reads NBLOC blocks through load_definition_blocks and load_block_categories,
 * with each category going through store_category. It then reads the separator and NMATR matrix
 * records. Every record read is checked by check_record_bytes. The record layouts are compiled
 * once, on first use, and the language of the card picks between the French and English ones.
 * After loading, check_unread_definitions can read on to the end to warn about records the counts
 * left behind. record_holding_name rereads the file from its start, for the hint of an error stop.
 */
#include "tabvar/input/definitions_loader.h"

#include <algorithm>
#include <string>

#include "record_io/fatal_error.h"
#include "record_io/named_file.h"
#include "tabvar/input/control_input.h"

namespace tabvar {

namespace {

struct DefinitionLayouts {
  // The English layouts skip the 35 columns of the French description with 35X, so one record
  // yields either description into the same field.
  record_io::Layout french_category = record_io::compile_layout("(I2,A8,A35)");
  record_io::Layout english_category = record_io::compile_layout("(I2,A8,35X,A35)");
  record_io::Layout separator = record_io::compile_layout("(2X,A8)");
  record_io::Layout french_matrix = record_io::compile_layout("(2X,A8,A35)");
  record_io::Layout english_matrix = record_io::compile_layout("(2X,A8,35X,A35)");
  record_io::Layout header_echo = record_io::compile_layout("(/,/,I5,5X,A8,5X,A35)");
  record_io::Layout category_echo = record_io::compile_layout("(/,10X,I5,5X,A35,5X,A8)");
};

const DefinitionLayouts& layouts() {
  // A function-local static is built on the first call and reused afterwards.
  static const DefinitionLayouts compiled;
  return compiled;
}

constexpr std::size_t kRecordColumns = 80;
constexpr std::size_t kNameEnd = 10;

bool is_blank(std::string_view record) {
  // Records of blanks or tabs only, including empty ones, are not counted as unread.
  return record.find_first_not_of(" \t") == std::string_view::npos;
}

// The bytes of a header, category or end record. Both descriptions are
// looked at whatever the report's language: a UTF-8 character in the
// French one moves the English one a column to the right.
void check_definitions_record(const record_io::RecordSource& file, RunTables& tables) {
  check_record_bytes(tables.warnings, file, kRecordColumns,
                     {{3, kNameEnd, "the name (columns 3-10)"},
                      {11, 45, "the French description (columns 11-45)"},
                      {46, 80, "the English description (columns 46-80)"}});
}

}  // namespace

void check_unread_definitions(record_io::RecordSource& file, RunTables& tables) {
  // The position is taken before the loop, since next_record moves it.
  const long last_read = file.record_number();
  long first_unread = 0;
  long unread = 0;
  while (file.next_record()) {
    if (is_blank(file.record())) continue;
    // A first_unread of 0 means no unread record has been seen yet.
    if (first_unread == 0) first_unread = file.record_number();
    ++unread;
  }
  if (unread == 0) return;
  const ControlCard& card = tables.card;
  // Column 0 makes warn leave the column out of the line. Two unread records read, for example, "2
  // records are left unread...".
  tables.warnings.warn(
      InputWarnings::shown_file(file.stream_name()), first_unread, 0,
      std::to_string(unread) + (unread == 1 ? " record is" : " records are") +
          " left unread after the last matrix record (record " + std::to_string(last_read) +
          "): NBLOC=" + std::to_string(card.NBLOC) + " and NMATR=" + std::to_string(card.NMATR) +
          " on the card describe fewer blocks or matrices than the file holds; check them");
}

namespace {

void store_category(const DefinitionsRecord& record, RunTables& tables) {
  Definitions& definitions = tables.definitions;
  // The caller has already checked NCAT against kMaxCategories before this call.
  definitions.add_category(record.name, record.code, record.description);
  // Every matching record overwrites: the last one in the file wins.
  for (int m = 0; m < count_of(tables.card.NDT); ++m) {
    // A category whose name equals an HNAME entry gives that heteroskedasticity variable its
    // description.
    if (tables.HNAME[m] == record.name) definitions.HDESC[m] = record.description;
  }
}

// Reads the categories of one block up to and including its end record.
void load_block_categories(record_io::RecordSource& file, RunTables& tables,
                           record_io::RecordWriter& out) {
  for (;;) {
    const DefinitionsRecord record = read_definitions_record(file, tables.card.language());
    check_definitions_record(file, tables);
    // A name of blanks is the block's end record. That record is read and checked, then consumed
    // without being stored.
    if (record.name == blanks<8>()) return;
    // The check comes before storing and echoing. The record that would go past kMaxCategories is
    // therefore neither kept nor written.
    if (tables.definitions.NCAT == kMaxCategories) {
      throw record_io::FatalError::limit(
          file.stream_name(), file.record_number(),
          "more than " + std::to_string(kMaxCategories) + " category records");
    }
    store_category(record, tables);
    // The fields go in the order of category_echo: code, description, then name.
    if (tables.card.NLIST != 0) {
      record_io::write_records(out, layouts().category_echo,
                               {record.code, record.description, record.name});
    }
  }
}

}  // namespace

DefinitionsRecord read_definitions_record(record_io::RecordSource& file, Language language) {
  const record_io::Layout& layout =
      language == Language::french ? layouts().french_category : layouts().english_category;
  DefinitionsRecord record;
  // The three fields take the layout's I2, A8 and A35 items in that order.
  record_io::read_records(file, layout, {record.code, record.name, record.description});
  return record;
}

void load_definition_blocks(record_io::RecordSource& file, RunTables& tables,
                            record_io::RecordWriter& out) {
  const ControlCard& card = tables.card;
  // The counts and the index are reset here, so a second load does not add to the first one.
  tables.definitions.NCAT = 0;
  tables.definitions.first_category.clear();
  tables.definitions.blocks.clear();
  for (int b = 1; b <= count_of(card.NBLOC); ++b) {
    const DefinitionsRecord header = read_definitions_record(file, card.language());
    check_definitions_record(file, tables);
    // A blank header is only warned about. Loading goes on and reads the next record as this
    // block's first category.
    if (header.name == blanks<8>()) {
      tables.warnings.warn(file, 3,
                           "block " + std::to_string(b) +
                               " has no name: its header is blank in columns 3-10, as a block "
                               "end is; a blank line or a missing record before it shifts the "
                               "blocks, or NBLOC is larger than the file's blocks; check them");
    }
    if (card.NLIST != 0) {
      record_io::write_records(out, layouts().header_echo, {b, header.name, header.description});
    }
    // A block records the category count before its categories, which is the index of its first
    // category.
    tables.definitions.blocks.push_back(
        {header.code, header.name, header.description, tables.definitions.NCAT, 0});
    load_block_categories(file, tables, out);
  }
}

void load_definitions(record_io::RecordSource& file, RunTables& tables,
                      record_io::RecordWriter& out) {
  const ControlCard& card = tables.card;
  load_definition_blocks(file, tables, out);
  Name separator = blanks<8>();
  // The separator's name is read but not used; the check with no text fields only looks for a tab.
  record_io::read_records(file, layouts().separator, {separator});
  check_record_bytes(tables.warnings, file, kRecordColumns, {});

  const bool french = card.language() == Language::french;
  // A French run reads columns 11-45 into MATDESC, and an English run reads columns 46-80.
  const record_io::Layout& matrix_layout =
      french ? layouts().french_matrix : layouts().english_matrix;
  Definitions& definitions = tables.definitions;
  // A negative NMATR reads no matrix records.
  for (int j = 0; j < count_of(card.NMATR); ++j) {
    record_io::read_records(file, matrix_layout, {definitions.MATNAME[j], definitions.MATDESC[j]});
    check_record_bytes(tables.warnings, file, kRecordColumns,
                       {{3, kNameEnd, "the matrix name (columns 3-10)"},
                        {11, 45, "the matrix's French description (columns 11-45)"},
                        {46, 80, "the matrix's English description (columns 46-80)"}});
  }
}

long record_holding_name(record_io::RecordSource& file, const Name& name) {
  try {
    // A file that cannot be rewound, or whose records fail to read, ends in the catch below with
    // no hint.
    record_io::rewind_file(file);
    while (file.next_record()) {
      const std::string_view record = file.record();
      // A record shorter than 3 bytes has no name columns.
      if (record.size() < 3) continue;
      // The name columns are taken from column 3 and padded with blanks to the name's width. So "
      // AGE" gives "AGE" followed by 5 blanks, which equals a blank-padded Name.
      std::string field(record.substr(2, name.size()));
      field.resize(name.size(), ' ');
      if (std::equal(name.begin(), name.end(), field.begin())) return file.record_number();
    }
  } catch (const record_io::FatalError&) {
    // No hint rather than a second failure hiding the error stop.
  }
  return 0;
}

std::optional<int> find_category(const Definitions& definitions, const Name& name) {
  const auto found = definitions.first_category.find(Definitions::key(name));
  // An entry whose index is at or above NCAT is treated as not found.
  if (found == definitions.first_category.end() || found->second >= definitions.NCAT) {
    return std::nullopt;
  }
  return found->second;
}

std::optional<int> find_matrix(const Definitions& definitions, std::int32_t nmatr,
                               const Name& name) {
  // The count is clamped to the range 0 through kMaxMatrices. For example, an nmatr of -3 searches
  // nothing, and an nmatr above kMaxMatrices searches only kMaxMatrices entries.
  const auto end = definitions.MATNAME.begin() + std::min(count_of(nmatr), kMaxMatrices);
  const auto found = std::find(definitions.MATNAME.begin(), end, name);
  if (found == end) return std::nullopt;
  // The index is 0-based, counted from the start of MATNAME.
  return static_cast<int>(found - definitions.MATNAME.begin());
}

}  // namespace tabvar
