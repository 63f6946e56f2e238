// The record reader: splits a byte source into records (lines) and fills
// variables field by field as a layout says.
//
//   read_records(in, compile_layout("(A8)"), {name})                one record
//   read_records(in, compile_layout("(A8,2X,I2,D20.12,/,4D20.12)"), targets)   two
//   if (read_records(in, layout, targets, EndOfInput::allowed) == ReadResult::end_of_input) ...
#pragma once

#include <cstdint>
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
class RecordSource {
 public:
  RecordSource(std::unique_ptr<ByteSource> source, std::string stream_name);

  // Reads the next record; false at end of input.
  bool next_record();
  // The current record; valid until the next call of next_record or rewind.
  std::string_view record() const { return record_; }
  // Bytes that may be read from record().data() on: the record, then
  // what follows it in the reader's buffer (never less than the record).
  // Lets a field past the record's end be blanked by mask instead of by
  // a copy of its own length.
  std::size_t readable() const {
    if (record_.data() == nullptr) return record_.size();
    return buffer_.size() - static_cast<std::size_t>(record_.data() - buffer_.data());
  }
  // Number of records read so far (the current record's number).
  long record_number() const { return record_number_; }
  const std::string& stream_name() const { return stream_name_; }
  // The next record read is the first one again.
  void rewind();

 private:
  bool fill();
  // Finds the line feeds of the next chunk of bytes, reading more input
  // when every byte read has been looked at; false at end of input.
  bool scan_chunk();
  // The bytes after the last line feed, at end of input.
  bool last_record();
  std::size_t capacity() const;

  std::unique_ptr<ByteSource> source_;
  std::string stream_name_;
  // Bytes read and not yet consumed are [start_, end_); readable slack
  // follows the capacity so that line feeds are looked for 64 bytes at a
  // time without a bounds test per byte.
  std::vector<char> buffer_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  std::size_t block_;  // bytes the next read asks for, at least
  // Line feeds already located: one bit per byte of the 64 from chunk_,
  // each at or after start_. Bytes before scanned_ have been looked at.
  std::uint64_t line_feeds_ = 0;
  std::size_t chunk_ = 0;
  std::size_t scanned_ = 0;
  bool at_eof_ = false;
  std::string_view record_;
  long record_number_ = 0;
};

enum class EndOfInput : bool { fatal, allowed };
enum class ReadResult : bool { done, end_of_input };

// One read operation: consumes at least one record. End of input before
// the first record returns end_of_input only when `end` is allowed;
// otherwise, and always after a slash or reversion, it is a fatal error.
ReadResult read_records(RecordSource& in, const Layout& layout, std::span<const Target> targets,
                        EndOfInput end = EndOfInput::fatal);
inline ReadResult read_records(RecordSource& in, const Layout& layout,
                               std::initializer_list<Target> targets,
                               EndOfInput end = EndOfInput::fatal) {
  return read_records(in, layout, std::span<const Target>(targets.begin(), targets.size()), end);
}

// One step of a read whose layout stays in one record: a run of
// character fields that lie side by side both in the record and in memory,
// copied as one block, or a single field read by its descriptor. Built and
// taken by the reader.
struct ReadStep {
  std::size_t target;  // the first variable the step fills
  std::size_t run;     // variables one copy of `columns` columns fills; 0: one field
  std::size_t column;  // 0-based
  std::size_t columns;
  std::uint32_t item;  // the field's item, when run is 0
};

// A read operation prepared for a loop that reads record after record with
// the same layout into the same variables, as numtab reads its source
// lines: which variable each field fills, and which runs of character
// fields are a single copy, is settled once here instead of at every
// record. Reading through it does exactly what
// read_records(in, layout, targets, end) does. It keeps a copy of the
// layout; the variables must outlive it.
//
//   const PreparedRead read_line(layout, fields);
//   while (read_records(in, read_line, EndOfInput::allowed) == ReadResult::done) ...
class PreparedRead {
 public:
  PreparedRead(const Layout& layout, std::span<const Target> targets);

 private:
  friend ReadResult read_records(RecordSource& in, const PreparedRead& read, EndOfInput end);
  Layout layout_;
  std::vector<Target> targets_;
  std::vector<ReadStep> steps_;  // empty when the read needs the layout walk
};

ReadResult read_records(RecordSource& in, const PreparedRead& read,
                        EndOfInput end = EndOfInput::fatal);

// One read operation whose single record is `record`.
void read_in_memory(std::string_view record, const Layout& layout, std::span<const Target> targets);
inline void read_in_memory(std::string_view record, const Layout& layout,
                           std::initializer_list<Target> targets) {
  read_in_memory(record, layout, std::span<const Target>(targets.begin(), targets.size()));
}

}  // namespace record_io
