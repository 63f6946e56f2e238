// Collection of the statement labels of the current module.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "numtab/listing/label.h"
#include "numtab/listing/source_line.h"

namespace numtab {

// A label field whose first column is a tab, an asterisk or a C/c belongs
// to a comment (or a tab-indented line) and is never a label. Tested
// without a branch: which lines are comments follows no pattern the
// processor could learn.
inline bool is_comment_field(const LineHead& head) {
  const auto first = static_cast<unsigned>(head.first & 0xFF);
  const auto is = [first](unsigned mark) { return static_cast<unsigned>(first == mark); };
  return (is('\t') | is('*') | is('C') | is('c')) != 0;
}

// A field counts as a label as soon as one of its five columns holds a
// digit, whatever else it holds ("12a", "1 0", "D1"). The five bytes are
// tested at once: a byte below 0x80 plus 0x50 reaches the high bit from
// '0' up, plus 0x46 from past '9', and neither sum carries into the next
// byte.
inline bool has_digit(const LineHead& head) {
  constexpr std::uint64_t kField = 0xFFFFFFFFFF;  // columns 1-5
  constexpr std::uint64_t kHigh = 0x8080808080;
  constexpr std::uint64_t kLow = 0x7F7F7F7F7F;
  const std::uint64_t field = head.first & kField;
  const std::uint64_t low = field & kLow;
  const std::uint64_t from_zero = low + 0x5050505050;
  const std::uint64_t past_nine = low + 0x4646464646;
  return (from_zero & ~past_nine & ~field & kHigh) != 0;
}

// The key of the label field (columns 1-5 of `head`) with its trailing
// blanks moved to the front, so that the last non-blank character stands
// in column 5; leading and inner blanks stay. A label holds a digit, so
// at most four of its columns are trailing blanks.
inline LabelKey right_adjusted_key(const LineHead& head) {
  constexpr std::uint64_t kBlanks = 0x2020202020;  // five
  constexpr std::uint64_t kField = 0xFFFFFFFFFF;
  // Column 1 in the most significant of the five bytes, as keys have it.
  const std::uint64_t key = __builtin_bswap64(head.first) >> 24;
  // The bit set in column 1's byte keeps the count at four for a blank
  // field too, whose key is made but never counted.
  const int trailing = std::countr_zero((key ^ kBlanks) | std::uint64_t{1} << 39) / 8;
  return key >> (8 * trailing) | (kBlanks & ~(kField >> (8 * trailing)));
}

// The labels of one module in source order. A module may hold any number
// of labelled lines; the storage is kept between modules, so after the
// largest module no further allocation happens.
class LabelTable {
 public:
  // Stores the field right-adjusted when the line carries a label. Every
  // line that does not end a module comes here: kept inline, and without
  // a branch on whether the line has a label: its key is stored in the
  // next free slot either way, and counted only when it is one.
  void collect(const LineHead& head) {
    if (count_ == slots_.size()) [[unlikely]]
      grow();
    slots_[count_] = right_adjusted_key(head);
    count_ += static_cast<std::size_t>(!is_comment_field(head)) &
              static_cast<std::size_t>(has_digit(head));
  }
  std::span<LabelKey> entries() { return std::span<LabelKey>(slots_).first(count_); }
  std::size_t size() const { return count_; }
  void clear() { count_ = 0; }

 private:
  void grow() { slots_.resize(std::max<std::size_t>(64, 2 * slots_.size())); }

  std::vector<LabelKey> slots_;
  std::size_t count_ = 0;
};

}  // namespace numtab
