// Placeholder until this writer is written: it stops the run.
#include <stdexcept>

#include "tabvar/export/export.h"

namespace tabvar {

std::string render_csv_summary(const SummaryTable&, char) {
  throw std::logic_error("csv_summary: not written yet");
}

}  // namespace tabvar
