#include "numtab/progress_line.h"

#include <string>

#include "record_io/fatal_error.h"

namespace numtab {

namespace {

// Back to the start of the line, then clear to its end.
constexpr std::string_view kEraseLine = "\r\x1b[K";

}  // namespace

ProgressLine::ProgressLine(record_io::ByteSink& err, bool terminal, std::size_t total)
    : err_(err), enabled_(terminal && total > kProgressThreshold), total_(total) {}

ProgressLine::~ProgressLine() {
  try {
    erase();
  } catch (const record_io::FatalError&) {
    // A terminal that refuses the erasure has nothing left to show.
  }
}

void ProgressLine::show(std::size_t done) {
  if (!enabled_) return;
  const std::string line = std::string(kEraseLine) + "numtab: " + std::to_string(done) + " of " +
                           std::to_string(total_) + " files";
  err_.write(line.data(), line.size());
  drawn_ = true;
}

void ProgressLine::erase() {
  if (!drawn_) return;
  err_.write(kEraseLine.data(), kEraseLine.size());
  drawn_ = false;
}

}  // namespace numtab
