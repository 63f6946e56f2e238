// A one-line progress indicator on standard error, for long runs on a
// terminal: "numtab: 120 of 4000 files", redrawn in place and erased at
// the end.
#pragma once

#include <cstddef>

#include "record_io/streams.h"

namespace numtab {

// Runs of more files than this show progress.
inline constexpr std::size_t kProgressThreshold = 100;

class ProgressLine {
 public:
  // Draws nothing unless `terminal` and `total` > kProgressThreshold.
  ProgressLine(record_io::ByteSink& err, bool terminal, std::size_t total);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void show(std::size_t done);
  // Erases the line, before anything else is written on standard error.
  void erase();

 private:
  record_io::ByteSink& err_;
  bool enabled_;
  bool drawn_ = false;
  std::size_t total_;
};

}  // namespace numtab
