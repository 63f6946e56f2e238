// The JSON form of one file's results: the pieces of an object of the
// "files" array of the document described by docs/numtab.schema.json,
// each a compact JSON text. Text read from the source is ISO 8859-1 and
// comes out as UTF-8; a file name that is not valid UTF-8 has its bad
// bytes replaced.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "numtab/check/findings.h"
#include "numtab/check/source_analysis.h"
#include "numtab/listing/listing.h"

namespace numtab::output {

// {"name": ..., "modules": [...]}
std::string listing_json(std::string_view file, const std::vector<ModuleSummary>& modules);

// "name" as a JSON string.
std::string json_string(std::string_view text);

// One element of a file's "units" array.
std::string unit_json(const check::UnitLabels& unit);

// One element of a file's "findings" array.
std::string finding_json(std::string_view file, const check::Finding& finding);

// The finding of a file that cannot be read, with `message` ("cannot
// open: REASON") and neither line nor column:
//   {"file":...,"line":null,"column":null,"severity":"error",
//    "code":"unreadable-file","message":...,"label":null}
std::string unreadable_finding_json(std::string_view file, std::string_view message);

}  // namespace numtab::output
