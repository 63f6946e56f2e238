/*
 * Finds line feeds and control bytes in bulk, turning each 64-byte chunk into two bit masks where
 * bit i stands for byte i. Three routes give the same bits: 64-bit integer arithmetic over eight
 * bytes at a time, SSE2 compares over 16, and AVX2 compares over 32. Each step's bits are shifted
 * by the step's offset into the chunk mask. available_scans lists the routes this processor can
 * run, plainest first, and fastest_scan takes the last of them.
 */
#include "record_io/detail/byte_scan.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace record_io::detail {

namespace {

// Multiplying a byte by kOnes repeats it in all eight lanes; kHigh picks out each lane's top bit.
inline constexpr std::uint64_t kOnes = 0x0101010101010101;
inline constexpr std::uint64_t kHigh = 0x8080808080808080;

// The high bit of each byte of `word` that equals `byte` (exact: no false
// hits from borrows, unlike the shorter (x - 1) & ~x form).
std::uint64_t equal_bytes(std::uint64_t word, unsigned char byte) {
  // x has a zero byte exactly where word holds `byte`.
  const std::uint64_t x = word ^ (kOnes * byte);
  // Adding 0x7F to each lane's low seven bits sets its high bit when any of them is nonzero, and
  // never carries into the next lane. ORing in x adds the lane's own high bit, so after the
  // complement only all-zero lanes keep the bit.
  return ~(((x & ~kHigh) + ~kHigh) | x) & kHigh;
}

// The high bit of each byte of `word` below 0x20.
std::uint64_t bytes_below_blank(std::uint64_t word) {
  // Bytes with the high bit clear, plus 0x60, carry into the high bit
  // exactly when they are at least 0x20.
  return ~(((word & ~kHigh) + kOnes * 0x60) | word) & kHigh;
}

// The eight high bits gathered into the low byte, first byte lowest.
std::uint64_t gather_high_bits(std::uint64_t bits) {
  // After the shift each flag sits at bit 8j. The multiplier moves flag j to bit 56+j, since
  // 8(i+j)+7-i = 56+j when i = 7-j; no other products land there, so the top byte holds the eight
  // flags.
  return ((bits >> 7) * 0x0102040810204080) >> 56;
}

}  // namespace

void scan_chunks_plain(const char* bytes, std::size_t chunks, std::uint64_t* line_feeds,
                       std::uint64_t* controls) {
  for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
    std::uint64_t chunk_line_feeds = 0;
    std::uint64_t chunk_controls = 0;
    for (std::size_t k = 0; k < kScanChunk; k += 8, bytes += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes, sizeof word);
      // On big-endian machines the swap makes the first byte in memory the low byte, so bit order
      // follows byte order.
      if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
      const std::uint64_t feeds = equal_bytes(word, '\n');
      // k steps 0, 8, ..., 56, so the eight steps fill the 64-bit chunk mask.
      chunk_line_feeds |= gather_high_bits(feeds) << k;
      if (controls == nullptr) continue;
      // Bytes of 0x80 and above are excluded by bytes_below_blank. Line feed and carriage return
      // are taken out, and 0x7F is added.
      const std::uint64_t control =
          (bytes_below_blank(word) & ~feeds & ~equal_bytes(word, '\r')) | equal_bytes(word, 0x7F);
      chunk_controls |= gather_high_bits(control) << k;
    }
    line_feeds[chunk] = chunk_line_feeds;
    if (controls != nullptr) controls[chunk] = chunk_controls;
  }
}

#if defined(__x86_64__)

void scan_chunks_sse2(const char* bytes, std::size_t chunks, std::uint64_t* line_feeds,
                      std::uint64_t* controls) {
  const __m128i line_feed = _mm_set1_epi8('\n');
  const __m128i carriage_return = _mm_set1_epi8('\r');
  const __m128i last_control = _mm_set1_epi8(0x1F);
  const __m128i del = _mm_set1_epi8(0x7F);
  for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
    std::uint64_t chunk_line_feeds = 0;
    std::uint64_t chunk_controls = 0;
    for (std::size_t k = 0; k < kScanChunk; k += 16, bytes += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
      const __m128i feeds = _mm_cmpeq_epi8(block, line_feed);
      // For SSE2 the mask is only 16 bits. The same cast pattern matters in the AVX2 version.
      chunk_line_feeds |=
          static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(feeds))) << k;
      if (controls == nullptr) continue;
      // Unsigned block <= 0x1F exactly when the minimum of the two is the byte.
      const __m128i below = _mm_cmpeq_epi8(_mm_min_epu8(block, last_control), block);
      // andnot clears the line feed and carriage return lanes from `below` before 0x7F is ORed in.
      const __m128i control = _mm_or_si128(
          _mm_andnot_si128(_mm_or_si128(feeds, _mm_cmpeq_epi8(block, carriage_return)), below),
          _mm_cmpeq_epi8(block, del));
      chunk_controls |=
          static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(control))) << k;
    }
    line_feeds[chunk] = chunk_line_feeds;
    if (controls != nullptr) controls[chunk] = chunk_controls;
  }
}

// Only this function is built for AVX2, so it may run only where available_scans reports that the
// processor supports AVX2.
__attribute__((target("avx2"))) void scan_chunks_avx2(const char* bytes, std::size_t chunks,
                                                      std::uint64_t* line_feeds,
                                                      std::uint64_t* controls) {
  const __m256i line_feed = _mm256_set1_epi8('\n');
  const __m256i carriage_return = _mm256_set1_epi8('\r');
  const __m256i last_control = _mm256_set1_epi8(0x1F);
  const __m256i del = _mm256_set1_epi8(0x7F);
  for (std::size_t chunk = 0; chunk < chunks; ++chunk) {
    std::uint64_t chunk_line_feeds = 0;
    std::uint64_t chunk_controls = 0;
    for (std::size_t k = 0; k < kScanChunk; k += 32, bytes += 32) {
      const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
      const __m256i feeds = _mm256_cmpeq_epi8(block, line_feed);
      chunk_line_feeds |=
          static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(feeds))) << k;
      if (controls == nullptr) continue;
      const __m256i below = _mm256_cmpeq_epi8(_mm256_min_epu8(block, last_control), block);
      const __m256i control = _mm256_or_si256(
          _mm256_andnot_si256(_mm256_or_si256(feeds, _mm256_cmpeq_epi8(block, carriage_return)),
                              below),
          _mm256_cmpeq_epi8(block, del));
      chunk_controls |=
          static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(control)))
          << k;
    }
    line_feeds[chunk] = chunk_line_feeds;
    if (controls != nullptr) controls[chunk] = chunk_controls;
  }
}

std::span<const NamedScan> available_scans() {
  static constexpr std::array<NamedScan, 3> kScans{
      {{"plain", scan_chunks_plain}, {"sse2", scan_chunks_sse2}, {"avx2", scan_chunks_avx2}}};
  const bool avx2 = __builtin_cpu_supports("avx2") != 0;
  // Without AVX2, only the plain and SSE2 entries are returned.
  return std::span<const NamedScan>(kScans).first(avx2 ? 3 : 2);
}

#else

std::span<const NamedScan> available_scans() {
  static constexpr std::array<NamedScan, 1> kScans{{{"plain", scan_chunks_plain}}};
  return kScans;
}

#endif

ChunkScan fastest_scan() {
  // The list is ordered plainest first and is never empty, so the last entry is the widest this
  // processor runs.
  return available_scans().back().scan;
}

}  // namespace record_io::detail
