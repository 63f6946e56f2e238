// Warnings about a source that looks wrong, for standard error: what was
// found, where, and what to check. They never change the output.
//
//   numtab: warning: a.f, record 3, column 1: tab in columns 1-6 ...
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace numtab {

struct SourceWarning {
  std::int64_t record = 0;
  std::size_t column = 0;  // 1-based; 0 when the warning is about the whole line
  std::string message;
};

// The name a warning gives a file: "standard input" for "-".
std::string warning_file_name(std::string_view name);

// "numtab: warning: FILE, record N[, column C]: MESSAGE" and a line feed.
std::string warning_line(std::string_view file, const SourceWarning& warning);

// Whether `bytes` hold a byte below 0x20 (tab and CR among them) or 0x7F,
// eight bytes at a time in plain integers: has_control_byte's way where
// there is no SSE2, kept apart so that tests run it everywhere.
inline bool has_control_byte_by_words(std::string_view bytes) {
  const char* const data = bytes.data();
  const std::size_t size = bytes.size();
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  // A byte below 0x20, then a byte equal to 0x7F: the high bit of the
  // result is set for a word that has one, and only then.
  const auto control = [](const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    const std::uint64_t del = word ^ (0x7F * kOnes);
    return ((word - 0x20 * kOnes) & ~word & kHigh) | ((del - kOnes) & ~del & kHigh);
  };
  if (size < sizeof(std::uint64_t)) {
    bool found = false;
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      found |= byte < 0x20 || byte == 0x7F;
    }
    return found;
  }
  // Whole words, then the last eight bytes, which may overlap the last
  // word read.
  std::uint64_t found = 0;
  for (std::size_t k = 0; k + sizeof(std::uint64_t) <= size; k += sizeof(std::uint64_t)) {
    found |= control(data + k);
  }
  found |= control(data + size - sizeof(std::uint64_t));
  return found != 0;
}

// The same, sixteen bytes at a time where SSE2 is there, with no branch
// but the loop's: every line of every file goes through it when warnings
// are on.
inline bool has_control_byte(std::string_view bytes) {
  const char* const data = bytes.data();
  const std::size_t size = bytes.size();
#if defined(__SSE2__)
  if (size >= sizeof(__m128i)) {
    const __m128i below = _mm_set1_epi8(0x1F);
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i zero = _mm_setzero_si128();
    // All ones in the lanes of a byte at most 0x1F or equal to 0x7F.
    const auto control = [&](const char* at) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      return _mm_or_si128(_mm_cmpeq_epi8(_mm_subs_epu8(chunk, below), zero),
                          _mm_cmpeq_epi8(chunk, del));
    };
    __m128i found = zero;
    for (std::size_t k = 0; k + sizeof(__m128i) <= size; k += sizeof(__m128i)) {
      found = _mm_or_si128(found, control(data + k));
    }
    // The last sixteen bytes, which may overlap the last chunk read.
    found = _mm_or_si128(found, control(data + size - sizeof(__m128i)));
    return _mm_movemask_epi8(found) != 0;
  }
#endif
  return has_control_byte_by_words(bytes);
}

// The warnings of one file, in the order found. Looks at every line for
// control characters (once per file) and tabs in columns 1-6 (the first
// such line, and how many more); the listing adds its own.
class SourceWarnings {
 public:
  void line(std::int64_t record, std::string_view bytes) {
    if (has_control_byte(bytes)) control_line(record, bytes);
  }
  void add(std::int64_t record, std::size_t column, std::string message);

  // The lines for standard error, `file` naming the file.
  std::string text(std::string_view file) const;
  bool empty() const { return warnings_.empty(); }

 private:
  void control_line(std::int64_t record, std::string_view bytes);

  std::vector<SourceWarning> warnings_;
  bool control_reported_ = false;
  // The tab warning's place in warnings_, once there is one; its message
  // is completed with the count of further lines when written.
  std::optional<std::size_t> tab_warning_;
  std::int64_t more_tab_lines_ = 0;
  std::int64_t last_tab_record_ = 0;
};

}  // namespace numtab
