// The underline row of a dummy or quasi-dummy category: marks at positions
// 41 to 48, directly under the category name of the description row.
//
//   type 3, "MALE    " -> "   (Dummy)" ... "====    "
//   type 2, "REGION  " -> "   (Quasi-dummy)" ... "------  "
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "record_io/record_writer.h"

namespace tabvar {

using UnderlineMarks = std::array<char, 8>;

// Sets marks 1 to N, N the position of the last non-blank character of the
// name (1 when it is blank): "=" for type code 3, "-" for any other. The
// marks after N are left as they were.
void UNDERLINE(std::int32_t type_code, std::string_view name, UnderlineMarks& marks);

// Writes the row for type codes 2 and 3; any other type has none.
void write_underline_row(record_io::RecordWriter& out, std::int32_t type_code,
                         std::string_view name);

}  // namespace tabvar
