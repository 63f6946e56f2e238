// How a label's text is rewritten in its line, so that nothing else in
// the line moves: a definition within its label field, a reference within
// its own columns and the blanks that follow it.
//
//   field "   10", 100    -> "  100"     (right-justified stays so)
//   field "10   ", 100    -> "100  "     (left-justified stays so)
//   "GO TO 10  ! x", 5    -> "GO TO 5   ! x"
//   "GO TO 10  ! x", 1000 -> "GO TO 1000! x"
//   "GO TO (10,20)", 100  -> no room
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "numtab/check/label_uses.h"

namespace numtab::renumber {

// Bytes [begin, end) of a record replaced by `text`; `end` may lie past
// the record's last byte by nothing, and `text` may be longer than the
// bytes it replaces only where the record ends or a tab ends the field.
struct LineEdit {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::string text;
  bool operator==(const LineEdit&) const = default;
};

// The label field (the record's first bytes, up to column 5 or to the tab
// that ends it) rewritten to hold `label`. A field whose last digit is in
// column 5 keeps the label right-justified; any other keeps its first
// digit's column, moved left only as far as a longer label needs.
LineEdit definition_edit(std::string_view label_field, check::LabelValue label);

enum class ReferenceRoom : std::uint8_t {
  fits,
  no_room,       // the longer label would cover a non-blank or pass `room_end`
  not_the_label  // the digits at `first` are not `from` in full (they run on a continuation line)
};

struct ReferenceEdit {
  ReferenceRoom room = ReferenceRoom::fits;
  LineEdit edit;  // when it fits
};

// The reference to `from` whose first digit is the record's byte `first`
// rewritten to `to`. Its digits (blanks between them included) are
// replaced; a shorter label is followed by blanks, a longer one takes the
// blanks after it, up to byte `room_end` (column 73 of the statement): a
// record that ends before that has room up to it.
ReferenceEdit reference_edit(std::string_view record, std::size_t first, std::size_t room_end,
                             check::LabelValue from, check::LabelValue to);

}  // namespace numtab::renumber
