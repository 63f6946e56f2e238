// The values the JSON documents of both tables share: model texts as
// UTF-8 strings, numbers that JSON cannot hold as the strings "NaN",
// "Infinity" and "-Infinity", a model cell as a number, an integer for a
// count, null when absent or "fixed".
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "tabvar/model/report_model.h"

namespace tabvar {

using Json = nlohmann::ordered_json;

// Model texts are ISO 8859-1, so their UTF-8 is always valid; the
// serializer escapes the control characters.
Json json_text(std::string_view latin1);

Json json_number(double value);

Json json_cell(const ModelCell& cell);

}  // namespace tabvar
