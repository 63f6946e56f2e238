// Placeholder until this writer is written: it stops the run.
#include <stdexcept>

#include "tabvar/export/export.h"

namespace tabvar {

std::string render_json_summary(const SummaryTable&) {
  throw std::logic_error("json_summary: not written yet");
}

}  // namespace tabvar
