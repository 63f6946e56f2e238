// What kind of value each descriptor takes, and the text of an item for
// recfmt's output.
//
//   type_of(I5) -> integer   type_of(F10.3), type_of(G14.6) -> real   type_of(L1) -> logical
//   type_of(A8) -> text
//   shortest_text(0.1) -> "0.1"     shortest_text(1e21) -> "1e+21"     shortest_text(-0.0) -> "-0"
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "record_io/layout.h"
#include "record_io/values.h"

namespace recfmt {

using record_io::ItemType;

// The kind of value a user means for a descriptor: a real where it takes
// one (F, D, and G, which takes any kind), else an integer, a logical or
// text, whichever it takes. Nothing for a descriptor that takes none.
std::optional<ItemType> type_of(const record_io::Item& item);

// An argument as a program would write the constant: an integer is an
// optional sign and decimal digits within 32 bits; a real is an optional
// sign, digits with an optional point and an optional exponent after E or
// D in either case, or inf, infinity or nan. Nothing when it is not.
std::optional<std::int32_t> integer_argument(std::string_view text);
std::optional<double> real_argument(std::string_view text);
// T, F, .TRUE. or .FALSE., in either case.
std::optional<bool> logical_argument(std::string_view text);

// The shortest decimal text that reads back to the same double.
std::string shortest_text(double value);

}  // namespace recfmt
