// The page's only style sheet, inlined in its <head>.
#pragma once

#include <string_view>

namespace tabvar {

std::string_view html_style();

}  // namespace tabvar
