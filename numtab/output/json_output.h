// The JSON form of one file's results: an object of the "files" array of
// the document described by docs/numtab.schema.json. Text read from the
// source is ISO 8859-1 and comes out as UTF-8; a file name that is not
// valid UTF-8 has its bad bytes replaced.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "numtab/check/source_analysis.h"
#include "numtab/listing/listing.h"

namespace numtab::output {

// {"name": ..., "modules": [...]}
std::string listing_json(std::string_view file, const std::vector<ModuleSummary>& modules);

// {"name": ..., "units": [...] when `units`, "findings": [...] when `findings`}
std::string checks_json(std::string_view file, const check::SourceAnalysis& analysis, bool units,
                        bool findings);

}  // namespace numtab::output
