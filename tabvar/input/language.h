// The report's language, read once from the control card (NVS 0: French,
// 1: English; the card's reader refuses any other value).
#pragma once

#include <cstdint>

namespace tabvar {

enum class Language : std::uint8_t { french, english };

}  // namespace tabvar
