// The record reader: splits a byte source into records (lines) and fills
// variables field by field as a layout says.
//
//   read_records(in, compile_layout("(A8)"), {name})                one record
//   read_records(in, compile_layout("(A8,2X,I2,D20.12,/,4D20.12)"), targets)   two
//   if (read_records(in, layout, targets, EndOfInput::allowed) == ReadResult::end_of_input) ...
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "record_io/layout.h"
#include "record_io/streams.h"
#include "record_io/values.h"

namespace record_io {

// A sequential text source: standard input or a named file. A record is
// the bytes of a line without its LF; a CR right before the LF is dropped;
// a last line without LF is still a record.
class RecordReader {
 public:
  RecordReader(std::unique_ptr<ByteSource> source, std::string stream_name);

  // Reads the next record; false at end of input.
  bool next_record();
  // The current record; valid until the next call of next_record or rewind.
  std::string_view record() const { return record_; }
  // Number of records read so far (the current record's number).
  long record_number() const { return record_number_; }
  const std::string& stream_name() const { return stream_name_; }
  // The next record read is the first one again.
  void rewind();

 private:
  bool fill();

  std::unique_ptr<ByteSource> source_;
  std::string stream_name_;
  std::vector<char> buffer_;
  std::size_t start_ = 0;  // first unconsumed byte in buffer_
  std::size_t end_ = 0;    // one past the last valid byte in buffer_
  bool at_eof_ = false;
  std::string_view record_;
  long record_number_ = 0;
};

enum class EndOfInput : bool { fatal, allowed };
enum class ReadResult : bool { done, end_of_input };

// One read operation: consumes at least one record. End of input before
// the first record returns end_of_input only when `end` is allowed;
// otherwise, and always after a slash or reversion, it is a fatal error.
ReadResult read_records(RecordReader& in, const Layout& layout, std::span<const Target> targets,
                        EndOfInput end = EndOfInput::fatal);
inline ReadResult read_records(RecordReader& in, const Layout& layout,
                               std::initializer_list<Target> targets,
                               EndOfInput end = EndOfInput::fatal) {
  return read_records(in, layout, std::span<const Target>(targets.begin(), targets.size()), end);
}

// One read operation whose single record is `record`.
void read_in_memory(std::string_view record, const Layout& layout, std::span<const Target> targets);
inline void read_in_memory(std::string_view record, const Layout& layout,
                           std::initializer_list<Target> targets) {
  read_in_memory(record, layout, std::span<const Target>(targets.begin(), targets.size()));
}

}  // namespace record_io
