#include "numtab/listing/label_sort.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace numtab {

namespace {

// Keys hold the five bytes of a label field, one radix digit each.
constexpr std::size_t kKeyBytes = 5;
constexpr std::size_t kBuckets = 256;
// Below this many labels, sorting by insertion costs less than counting.
constexpr std::size_t kRadixFrom = 48;

void insertion_sort(std::span<LabelKey> table) {
  for (std::size_t i = 1; i < table.size(); ++i) {
    const LabelKey key = table[i];
    std::size_t j = i;
    for (; j > 0 && key < table[j - 1]; --j) table[j] = table[j - 1];
    table[j] = key;
  }
}

}  // namespace

void LabelSorter::sort(std::span<LabelKey> table) {
  const std::size_t n = table.size();
  if (n < kRadixFrom) {
    insertion_sort(table);
    return;
  }
  // The counts are 32-bit; no module comes near that many labels.
  if (n > std::numeric_limits<std::uint32_t>::max()) {
    std::sort(table.begin(), table.end());
    return;
  }
  // Least significant byte first: each pass is stable, so after the last
  // one (the first column's byte) the keys are in order. Every byte's
  // counts are taken in one pass over the keys; a byte that all the keys
  // share (the leading blanks of right-adjusted labels) needs no pass.
  std::array<std::array<std::uint32_t, kBuckets>, kKeyBytes> counts{};
  for (const LabelKey key : table) {
    for (std::size_t byte = 0; byte < kKeyBytes; ++byte) ++counts[byte][(key >> (8 * byte)) & 0xFF];
  }
  if (scratch_.size() < n) scratch_.resize(n);
  LabelKey* from = table.data();
  LabelKey* to = scratch_.data();
  for (std::size_t byte = 0; byte < kKeyBytes; ++byte) {
    std::array<std::uint32_t, kBuckets>& count = counts[byte];
    if (count[(from[0] >> (8 * byte)) & 0xFF] == n) continue;
    std::uint32_t next = 0;
    for (std::uint32_t& bucket : count) next += std::exchange(bucket, next);
    for (std::size_t i = 0; i < n; ++i) {
      const LabelKey key = from[i];
      to[count[(key >> (8 * byte)) & 0xFF]++] = key;
    }
    std::swap(from, to);
  }
  if (from != table.data()) std::copy_n(from, n, table.data());
}

void sort_labels(std::span<LabelKey> table) {
  LabelSorter().sort(table);
}

}  // namespace numtab
