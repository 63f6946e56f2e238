/*
 * Computes the byte edits that rewrite one label in a fixed-form record without moving anything
 * else. definition_edit rebuilds the label field at its own width. reference_edit measures a
 * reference's digits and decides whether the new number fits in them and the blanks after them.
 * definition_edit's offsets are relative to the field it is given; reference_edit's are positions
 * in the whole record.
 */
#include "numtab/renumber/label_edits.h"

#include <algorithm>

namespace numtab::renumber {

namespace {

constexpr std::size_t kFieldColumns = 5;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

LineEdit definition_edit(std::string_view label_field, check::LabelValue label) {
  const std::string text = std::to_string(label);
  // An all-blank field gives npos, so first becomes the field's size.
  const std::size_t first = std::min(label_field.find_first_not_of(' '), label_field.size());
  const std::size_t last = label_field.find_last_not_of(' ');
  const std::size_t size = label_field.size();
  // A five-byte field whose last byte is a digit is right-justified: "   10" with 100 gives "
  // 100".
  if (size == kFieldColumns && last == kFieldColumns - 1) {
    return {0, size, std::string(kFieldColumns - text.size(), ' ') + text};
  }
  // Leading blanks give way to a longer label rather than the field growing
  // past column 5.
  const std::size_t start = std::min(first, kFieldColumns - text.size());
  std::string field(start, ' ');
  field += text;
  // Pads back to the old width so the following bytes stay put: "10   " with 100 gives "100  ".
  if (field.size() < size) field.append(size - field.size(), ' ');
  return {0, size, field};
}

ReferenceEdit reference_edit(std::string_view record, std::size_t first, std::size_t room_end,
                             check::LabelValue from, check::LabelValue to) {
  const std::size_t scan_end = std::min(record.size(), room_end);
  std::size_t end = first;
  std::uint64_t value = 0;
  // Blanks between digits are skipped, and the scan stops at any other byte or at room_end; the
  // value saturates at kTooLongLabel, so a long digit run cannot overflow.
  for (std::size_t k = first; k < scan_end && (is_digit(record[k]) || record[k] == ' '); ++k) {
    if (record[k] == ' ') continue;
    value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(record[k] - '0'),
                                    check::kTooLongLabel);
    end = k + 1;
  }
  if (end == first || value != from) return {ReferenceRoom::not_the_label, {}};
  std::string text = std::to_string(to);
  const std::size_t width = end - first;
  // width counts embedded blanks too, so "1 0" rewritten as 5 becomes "5  ".
  if (text.size() <= width) {
    text.append(width - text.size(), ' ');
    return {ReferenceRoom::fits, {first, end, text}};
  }
  const std::size_t needed_end = first + text.size();
  if (needed_end > room_end) return {ReferenceRoom::no_room, {}};
  // Bytes past the record's end count as blank, up to room_end.
  for (std::size_t k = end; k < needed_end && k < record.size(); ++k) {
    if (record[k] != ' ') return {ReferenceRoom::no_room, {}};
  }
  return {ReferenceRoom::fits, {first, std::min(needed_end, record.size()), text}};
}

}  // namespace numtab::renumber
