// Which data descriptor of a layout takes each value, known without
// writing or reading anything: for a tool that converts its values for
// the descriptors that take them.
//
//   descriptors_for(compile_layout("(I3,2(F5.1))"), 5)   I3 F5.1 F5.1 F5.1 F5.1
//       (reversion at the final parenthesis goes to the group)
//   values_per_pass(compile_layout("(A8,2(I3,F5.1))"))  5
//   values_per_pass(compile_layout("('x',/)"))          0
#pragma once

#include <cstddef>
#include <vector>

#include "record_io/layout.h"

namespace record_io {

// The data descriptors that `count` values meet, in order, as a write or
// read of `count` values processes the layout: repeat counts, groups and
// reversion. A layout without data descriptors and values to take is a
// layout error, as at a write.
std::vector<Item> descriptors_for(const Layout& layout, std::size_t count);

// The values one pass of the layout takes, from its opening to its final
// parenthesis, repeat counts included.
std::size_t values_per_pass(const Layout& layout);

}  // namespace record_io
