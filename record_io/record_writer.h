// The record writer: lays values out by a layout into records, sent to
// standard output (each followed by CR LF) or into an in-memory record.
//
//   write_records(out, compile_layout("(/,/,/)"), {})        four empty lines
//   write_records(out, layout, {name, 12, 3.5})
//   write_in_memory(cell, compile_layout("(F10.3)"), {value})
//   write_in_memory(cell, compile_layout("(F10.3)"), {value}, Rounding::up)
//
// The rounding given to a write is the mode it starts with; an RN, RC,
// RU, RD or RZ of the layout changes it from there on. Examples, with
// the one record each writes:
//   (E12.4) of 1234.5678             "  0.1235E+04"
//   (1PE12.4)                        "  1.2346E+03"
//   (ES12.4), (EN12.4)               "  1.2346E+03"
//   (G12.4)                          "   1235.    "
//   (2PF8.2) of 1.5                  "  150.00"
//   (Z8) of 255, (L5) of true        "      FF", "    T"
//   (SP,I4,RU,F6.1) of 7 and 0.01    "  +7  +0.1"
//   (I2,:,' end') of 1               " 1"           nothing after ":" once the values are out
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "record_io/layout.h"
#include "record_io/streams.h"
#include "record_io/values.h"

namespace record_io {

// Longest record a write may build; beyond it a write is a fatal error.
inline constexpr std::size_t kMaxRecordLength = 1 << 20;

// What ends each record: CR LF, or LF alone for tools that want it.
enum class LineEnd : std::uint8_t { crlf, lf };

// Standard output, buffered and handed to the sink in large blocks.
class RecordWriter {
 public:
  explicit RecordWriter(ByteSink& sink, LineEnd line_end = LineEnd::crlf);
  ~RecordWriter();  // does not flush: call flush() at the end of a run
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  // Appends one record and its line end.
  void put_record(std::string_view record);
  // Hands everything buffered to the sink; throws on a refused write.
  void flush();

 private:
  friend void write_records(RecordWriter&, const Layout&, std::span<const Value>, Rounding);
  ByteSink& sink_;
  std::string_view line_end_;
  std::string buffer_;
  std::string scratch_;  // the record being built, kept for its capacity
};

//   write_records(out, compile_layout("(2I3)"), {1, 2, 3})   "  1  2" and "  3": at the
//       final parenthesis with values left, a new record from the reversion point
//   write_records(out, compile_layout("(RU,F5.1)"), {0.01})   "  0.1"
// One write operation: the records the layout makes of the values, each
// handed to `out` with its line end.
void write_records(RecordWriter& out, const Layout& layout, std::span<const Value> values,
                   Rounding rounding = Rounding::nearest_even);
inline void write_records(RecordWriter& out, const Layout& layout,
                          std::initializer_list<Value> values,
                          Rounding rounding = Rounding::nearest_even) {
  write_records(out, layout, std::span<const Value>(values.begin(), values.size()), rounding);
}

//   write_in_memory(cell of 12, compile_layout("(ES12.4)"), {1234.5678})   "  1.2346E+03"
//   write_in_memory(cell of 14, compile_layout("(F6.2)"), {1.5})          "  1.50        "
//   write_in_memory(cell of 5, compile_layout("(F10.3)"), {1.0})          record_overflow
// Sets the buffer to blanks and writes exactly one record into it from its
// first byte. A write past the buffer's end or a second record is a fatal
// error (Failure::record_overflow).
void write_in_memory(std::span<char> buffer, const Layout& layout, std::span<const Value> values,
                     Rounding rounding = Rounding::nearest_even);
inline void write_in_memory(std::span<char> buffer, const Layout& layout,
                            std::initializer_list<Value> values,
                            Rounding rounding = Rounding::nearest_even) {
  write_in_memory(buffer, layout, std::span<const Value>(values.begin(), values.size()), rounding);
}

}  // namespace record_io
