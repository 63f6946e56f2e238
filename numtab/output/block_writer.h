// Text on its way to a sink, written in blocks of about 64 KiB rather
// than a unit at a time.
#pragma once

#include <cstddef>
#include <string>

#include "record_io/fatal_error.h"
#include "record_io/streams.h"

namespace numtab::output {

class BlockWriter {
 public:
  explicit BlockWriter(record_io::ByteSink& out) : out_(out) {}
  ~BlockWriter() {
    try {
      flush();
    } catch (const record_io::FatalError&) {
      // Only reached while another failure unwinds; that one is reported.
    }
  }
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  // The text not yet written, to append to.
  std::string& text() { return text_; }
  // After appending: writes the text once a block is full.
  void written() {
    if (text_.size() >= kBlock) flush();
  }
  void flush() {
    if (text_.empty()) return;
    out_.write(text_.data(), text_.size());
    text_.clear();
  }
  record_io::ByteSink& sink() { return out_; }

 private:
  static constexpr std::size_t kBlock = 1 << 16;
  record_io::ByteSink& out_;
  std::string text_;
};

}  // namespace numtab::output
