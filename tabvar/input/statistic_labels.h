// The statistic label table STATLAB: the nine row labels of the PART I
// statistics, in the report language, each 35 bytes of ISO 8859-1.
#pragma once

#include <array>
#include <cstdint>

#include "tabvar/input/run_tables.h"

namespace tabvar {

// NVS 0 French, any other value English.
void fill_statistic_labels(std::int32_t nvs, std::array<Label, kStatistics>& labels);

}  // namespace tabvar
