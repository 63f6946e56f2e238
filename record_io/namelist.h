// Namelist input and output of a group of integer variables.
//
//   &CARD NSTAT=3*1 NEQ=2 /      sets NSTAT(1..3) and NEQ
//
// Output form, one record per variable:
//    &CARD
//    NEQ     =           3,
//    NSTAT   =           1, 7*0,           1
//    /
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "record_io/record_reader.h"
#include "record_io/record_writer.h"

namespace record_io {

struct NamelistVariable {
  std::string_view name;             // upper case
  std::span<std::int32_t> elements;  // one element for a scalar; indices start at 1
};

struct NamelistGroup {
  std::string_view name;  // upper case
  std::span<const NamelistVariable> variables;
};

// Reads one group from `in`, storing values in the order read: elements
// that the input does not give keep their values. Records before the
// group start are passed over; the record that ends the group is consumed
// whole, so the next read of `in` starts with the record after it. A "?"
// writes the group to `out` and reading goes on.
// Throws FatalError: Failure::end_of_file when the input ends before the
// group has started or ended, Failure::namelist for anything that cannot
// be read (unknown name, subscript out of bounds, too many values, a value
// that is not a 32-bit integer constant, a character out of place).
void read_namelist(RecordSource& in, const NamelistGroup& group, RecordWriter& out);

// Writes the group in namelist output form: " &NAME", one record per
// variable, " /".
void write_namelist(RecordWriter& out, const NamelistGroup& group);

}  // namespace record_io
