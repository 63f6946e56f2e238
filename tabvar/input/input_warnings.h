// Warnings about input that follows the letter of the file formats but
// looks wrong: each is one line on standard error, written when found,
// and changes neither the output nor the exit status (unless the run is
// strict, which the caller decides from count()).
//
//   tabvar: warning: definitions.txt, record 4, column 11: ...
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "record_io/record_reader.h"
#include "record_io/streams.h"

namespace tabvar {

class InputWarnings {
 public:
  // Until attached, warnings are counted and not written.
  void attach(record_io::ByteSink& err, bool silent) {
    err_ = &err;
    silent_ = silent;
  }

  // `file` as the user knows it: a file's name, or "standard input".
  void warn(std::string_view file, long record, std::size_t column, const std::string& message);
  // At the current record of `in`.
  void warn(const record_io::RecordSource& in, std::size_t column, const std::string& message) {
    warn(shown_file(in.stream_name()), in.record_number(), column, message);
  }
  long count() const { return count_; }

  // "r1.txt" for the stream name `file "r1.txt"`; other names unchanged.
  static std::string shown_file(std::string_view stream_name);

 private:
  record_io::ByteSink* err_ = nullptr;
  bool silent_ = false;
  long count_ = 0;
};

// A source seen through a check of its first bytes: a UTF-8 byte-order
// mark is reported as soon as it is read, before anything parses it.
class ByteOrderMarkCheck : public record_io::ByteSource {
 public:
  ByteOrderMarkCheck(std::unique_ptr<record_io::ByteSource> source, InputWarnings& warnings,
                     std::string file)
      : source_(std::move(source)), warnings_(warnings), file_(std::move(file)) {}
  std::size_t read(char* buffer, std::size_t size) override;
  std::size_t size_hint() const override { return source_->size_hint(); }
  void rewind() override { source_->rewind(); }

 private:
  std::unique_ptr<record_io::ByteSource> source_;
  InputWarnings& warnings_;
  std::string file_;
  std::string head_;  // the first bytes, until there are three
  bool checked_ = false;
};

// The warning about a byte-order mark at the start of `file`.
void warn_byte_order_mark(InputWarnings& warnings, std::string_view file);

// The byte checks every fixed-column record of a Latin-1 file gets where
// its text fields lie: a tab in columns 1..`width`, and UTF-8 multi-byte
// characters in the text columns [first, last] (1-based), named `field`
// in the message.
struct TextColumns {
  std::size_t first;
  std::size_t last;
  std::string_view field;
};
void check_record_bytes(InputWarnings& warnings, const record_io::RecordSource& in,
                        std::size_t width, std::initializer_list<TextColumns> text);

}  // namespace tabvar
