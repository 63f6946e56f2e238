// The definitions file: variable blocks (a header, its categories, an end
// record with positions 3-10 blank), a separator and the matrix records.
// Positions 1-2 hold a code or type, 3-10 a name, 11-45 the French
// description, 46-80 the English one:
//
//  1AGE     Age du chef de menage              Age of the household head
//  0AGE1    Moins de 30 ans                    Under 30
//  3AGE2    30 ans et plus                     30 and over
//
// --MATRICES
//   WCONT   Contiguite                         Contiguity
#pragma once

#include <optional>

#include "record_io/layout.h"
#include "record_io/record_reader.h"
#include "record_io/record_writer.h"
#include "tabvar/input/run_tables.h"

namespace tabvar {

// A block header, category or end-of-block record: the fields both
// readings of the file take, the loading and the report's second reading.
struct DefinitionsRecord {
  std::int32_t code = 0;  // block code or category type
  Name name = blanks<8>();
  Description description = blanks<35>();
};

// Reads one block header, category or end record with the layout of the
// report language: "(I2,A8,A35)" or "(I2,A8,35X,A35)".
DefinitionsRecord read_definitions_record(record_io::RecordSource& file, Language language);

// Reads the file from its current position to its last matrix record and
// fills NCAT, CATNAME, CATTYPE, MATNAME, MATDESC and HDESC; echoes block
// headers and categories when NLIST is not 0. The 351st category record is
// refused (FatalError, Failure::limit) before it is stored or echoed.
void load_definitions(record_io::RecordSource& file, RunTables& tables,
                      record_io::RecordWriter& out);

// The first half of load_definitions: the NBLOC blocks, up to the end
// record of the last one.
void load_definition_blocks(record_io::RecordSource& file, RunTables& tables,
                            record_io::RecordWriter& out);

// Warns about the non-blank records after the position `file` was loaded
// to: the card's counts then describe less than the file holds. Reads the
// file to its end.
void check_unread_definitions(record_io::RecordSource& file, RunTables& tables);

// The first record of the definitions file that holds `name` in columns
// 3-10, 0 when none does or the file cannot be read again (a pipe): for
// the hint of an error stop, a name that a count of the card kept the
// loading from taking as a category or matrix.
long record_holding_name(record_io::RecordSource& file, const Name& name);

// Index of the first category named `name`, if any.
std::optional<int> find_category(const Definitions& definitions, const Name& name);
// Index of the first of the `nmatr` matrices named `name`, if any.
std::optional<int> find_matrix(const Definitions& definitions, std::int32_t nmatr,
                               const Name& name);

}  // namespace tabvar
