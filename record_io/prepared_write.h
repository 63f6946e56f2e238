// A one-value cell layout compiled once for writing many values: at most
// a literal, one numeric descriptor (I, B, O, Z, F, D, E, ES, EN, G), at
// most a literal; scale factor, sign and rounding modes may stand among
// them. Each write puts
// the literals and the digits straight into the caller's record, with
// neither a walk of the items nor a blanking pass first.
//
//   const PreparedWrite t_cell(compile_layout("(' (',F7.2,')')"));
//   t_cell.write(cell, 3.14159)       cell == " (   3.14)"
//   PreparedWrite(compile_layout("(I10)")).record_length()   -> 10
//   PreparedWrite(compile_layout("(2F5.1)"))                   layout error
//   PreparedWrite(compile_layout("(1PE12.4)")).write(cell, 1234.5678)   "  1.2346E+03"
//   PreparedWrite(compile_layout("(F6.1)"), Rounding::up).write(cell, 0.01)   "   0.1"
//
// Whatever the value and the buffer, a write leaves the same bytes and
// throws the same errors as write_in_memory(buffer, layout, {value}).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "record_io/layout.h"
#include "record_io/values.h"

namespace record_io {

class PreparedWrite {
 public:
  // Literals (one or several, merged), then one numeric descriptor
  // without repeat count and of a width, then literals, with kP, S, SP,
  // SS, BN, BZ and RN..RZ anywhere among them. Any other layout (a text
  // or logical field, two fields, a repeat count, a width of 0, X, T, TL,
  // TR, colon, slash, group) is refused with a FatalError of kind layout;
  // such a layout is written with write_in_memory. `rounding` is the mode
  // the write starts with, as for write_in_memory.
  explicit PreparedWrite(Layout layout, Rounding rounding = Rounding::nearest_even);

  // The columns the record takes: the literals and the field.
  std::size_t record_length() const { return after_end_; }
  const Layout& layout() const { return layout_; }

  // Writes the record from the buffer's first byte and blanks the columns
  // after it. A value of a kind the descriptor cannot write, or a buffer
  // shorter than the record, goes to write_in_memory for its error.
  void write(std::span<char> buffer, const Value& value) const;

 private:
  Layout layout_;      // kept for the errors, which the general writer makes
  Rounding rounding_;  // what the general writer is given
  Item field_{ItemKind::fixed_field};
  Value::Kind value_kind_ = Value::Kind::real;
  // The modes in effect at the field.
  std::int32_t scale_ = 0;
  bool plus_ = false;
  Rounding field_rounding_ = Rounding::nearest_even;
  std::string before_;  // the literals before the field
  std::string after_;   // the literals after it
  std::size_t field_end_ = 0;
  std::size_t after_end_ = 0;
};

}  // namespace record_io
