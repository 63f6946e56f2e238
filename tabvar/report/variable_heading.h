// The heading of a variable block in PART I, written just before the
// block's first written category:
//
//   " "
//   " ----------------"            L + 8 dashes
//   " INCOME  Household income"    the name, then the description up to
//   " ----------------"            its last non-blank character (L)
#pragma once

#include <string_view>

#include "record_io/record_writer.h"

namespace tabvar {

// Position of the last non-blank character of the description, 1 when it
// is all blank.
int description_length(std::string_view description);

// `name` is at most 8 characters, `description` at most 35.
void write_variable_heading(record_io::RecordWriter& out, std::string_view name,
                            std::string_view description);

}  // namespace tabvar
