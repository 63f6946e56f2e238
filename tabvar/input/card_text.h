// The text of the control card as standard input gave it, kept so that a
// value the card sets can be reported at the line that sets it:
//
//    &CARD NEQ=2,              line 1
//          NVS=2 /             line 2: "NVS is 2" is reported here
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "record_io/streams.h"

namespace tabvar {

// Standard input with a copy of its first bytes: everything read until
// stop() (at most kKeptBytes), which covers the card.
class CardText : public record_io::ByteSource {
 public:
  // A card longer than this is not looked into: its values are reported
  // at its last line.
  static constexpr std::size_t kKeptBytes = 1 << 20;

  explicit CardText(std::unique_ptr<record_io::ByteSource> source) : source_(std::move(source)) {}
  std::size_t read(char* buffer, std::size_t size) override;
  std::size_t size_hint() const override { return source_->size_hint(); }
  void rewind() override { source_->rewind(); }

  void stop() { keeping_ = false; }
  const std::string& kept() const { return kept_; }

 private:
  std::unique_ptr<record_io::ByteSource> source_;
  std::string kept_;
  bool keeping_ = true;
  bool cut_ = false;  // kKeptBytes reached
};

// The line, 1 to `last_line`, of `text` where the namelist group CARD last
// sets `variable` (NAME= or NAME(...)=, in any case, outside comments), or
// 0 when no line of the group does.
long line_setting(std::string_view text, long last_line, std::string_view variable);

}  // namespace tabvar
