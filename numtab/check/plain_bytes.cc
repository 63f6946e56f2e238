#include "numtab/check/plain_bytes.h"

#include <algorithm>
#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace numtab::check {

#if defined(__x86_64__)

namespace {

// For each set of kept bytes among eight (bit i: byte i kept), the
// indices of the kept ones, in order, then zeros; and how many there are.
struct Compaction {
  std::array<std::array<std::uint8_t, 8>, 256> indices{};
  std::array<std::uint8_t, 256> count{};
};

constexpr Compaction kCompaction = [] {
  Compaction table;
  for (std::size_t kept = 0; kept < 256; ++kept) {
    std::uint8_t n = 0;
    for (std::uint8_t bit = 0; bit < 8; ++bit) {
      if ((kept >> bit) & 1) table.indices[kept][n++] = bit;
    }
    table.count[kept] = n;
  }
  return table;
}();

}  // namespace

bool plain_blocks_available() {
  return __builtin_cpu_supports("ssse3") != 0;
}

__attribute__((target("ssse3"))) std::size_t copy_plain_blocks(const char* columns, std::size_t k,
                                                               std::size_t size, PlainCopy& copy) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i eight = _mm_set1_epi8(8);
  // The copy's fields in locals: stores through the text may alias them.
  char* const text = copy.text;
  std::uint8_t* const columns_of = copy.columns;
  std::size_t used = copy.used;
  // The last block of the columns ends with them: it starts earlier and
  // skips the bytes already copied.
  while (k < size && size >= 16) {
    const std::size_t at = std::min(k, size - 16);
    const unsigned fresh = 0xFFFFu << (k - at);
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + at));
    // An H or h needs a closer look only where it may follow a count:
    // after a digit or a blank (which the text drops), or first in the
    // columns, where the count may end the line before. After a letter
    // it is one more letter of a name, as most are.
    const __m128i before = at > 0
                               ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + at - 1))
                               : _mm_slli_si128(block, 1);
    const __m128i digit_before =
        _mm_cmplt_epi8(_mm_add_epi8(before, _mm_set1_epi8(static_cast<char>(0x80 - '0'))),
                       _mm_set1_epi8(static_cast<char>(0x80 + 10)));
    const __m128i may_follow_count =
        _mm_or_si128(_mm_or_si128(digit_before, _mm_cmpeq_epi8(before, _mm_set1_epi8(' '))),
                     _mm_or_si128(_mm_cmpeq_epi8(before, _mm_set1_epi8('\t')),
                                  at > 0 ? zero : _mm_cvtsi32_si128(0xFF)));
    const __m128i hollerith_letter =
        _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(block, _mm_set1_epi8(0x20)), _mm_set1_epi8('h')),
                      may_follow_count);
    const __m128i special =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('!')),
                                  _mm_cmpeq_epi8(block, _mm_set1_epi8('\''))),
                     _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')), hollerith_letter));
    if ((static_cast<unsigned>(_mm_movemask_epi8(special)) & fresh) != 0) break;
    const __m128i dropped = _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(' ')),
                                         _mm_cmpeq_epi8(block, _mm_set1_epi8('\t')));
    const unsigned kept = ~static_cast<unsigned>(_mm_movemask_epi8(dropped)) & fresh & 0xFFFF;
    // a-z moved to 0x80-0x99, the lowest signed bytes, and nothing else there.
    const __m128i shifted = _mm_add_epi8(block, _mm_set1_epi8(0x80 - 'a'));
    const __m128i lower = _mm_cmplt_epi8(shifted, _mm_set1_epi8(static_cast<char>(0x80 + 26)));
    const __m128i upper = _mm_sub_epi8(block, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
    const unsigned low_half = kept & 0xFF;
    const unsigned high_half = kept >> 8;
    const __m128i indices = _mm_unpacklo_epi64(
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kCompaction.indices[low_half].data())),
        _mm_add_epi8(_mm_loadl_epi64(
                         reinterpret_cast<const __m128i*>(kCompaction.indices[high_half].data())),
                     eight));
    const __m128i packed = _mm_shuffle_epi8(upper, indices);
    const std::size_t low_count = kCompaction.count[low_half];
    _mm_storel_epi64(reinterpret_cast<__m128i*>(text + used), packed);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(text + used + low_count),
                     _mm_srli_si128(packed, 8));
    // Each kept byte's column: the block's first column plus its index.
    const __m128i packed_columns =
        _mm_add_epi8(indices, _mm_set1_epi8(static_cast<char>(copy.first_column + at)));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(columns_of + used), packed_columns);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(columns_of + used + low_count),
                     _mm_srli_si128(packed_columns, 8));
    used += low_count + kCompaction.count[high_half];
    k = at + 16;
  }
  copy.used = used;
  return k;
}

#else

bool plain_blocks_available() {
  return false;
}

std::size_t copy_plain_blocks(const char* /*columns*/, std::size_t k, std::size_t /*size*/,
                              PlainCopy& /*copy*/) {
  return k;
}

#endif

}  // namespace numtab::check
