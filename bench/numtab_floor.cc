// numtab's job done by one hand-written loop, without the record
// machinery: the floor of any implementation that reads its input with
// read(2), for comparison with numtab and wc -l. Same listing, byte for
// byte (the benchmark checks it); not a second implementation to use.
//
//   numtab_floor < source.f > listing
//
// It finds line feeds 64 bytes at a time as numtab's reader does, looks at
// the first 72 columns of each line in one blank-padded copy, and sorts
// each module's labels as 40-bit keys with std::sort instead of numtab's
// radix sort.
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBlock = 1 << 18;
// Readable bytes after the data: a chunk, or the 72 columns of a line.
constexpr std::size_t kSlack = 128;

std::uint64_t line_feeds(const char* bytes) {
  std::uint64_t found = 0;
#if defined(__SSE2__)
  const __m128i line_feed = _mm_set1_epi8('\n');
  for (int i = 0; i < 4; ++i) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
    found |= static_cast<std::uint64_t>(
                 static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, line_feed))))
             << (16 * i);
  }
#else
  for (int i = 0; i < 64; ++i) found |= static_cast<std::uint64_t>(bytes[i] == '\n') << i;
#endif
  return found;
}

class Lister {
 public:
  void line(const char* bytes, std::size_t length) {
    if (length > 0 && bytes[length - 1] == '\r') --length;
    char columns[72];
    const std::size_t kept = std::min<std::size_t>(length, 72);
    // A fixed-size copy (the buffer is readable that far), then blanks.
    std::memcpy(columns, bytes, 72);
    std::memset(columns + kept, ' ', 72 - kept);
    if (++lines_ == 1) {
      put_count("MODULE ", module_, 3);
      out_ += " : ";
      out_.append(columns + 6, 66);
      out_ += "\r\n";
    }
    if (std::memcmp(columns + 6, "end  ", 5) == 0) {
      report();
      return;
    }
    const char first = columns[0];
    if (first == '\t' || first == '*' || first == 'C' || first == 'c') return;
    bool digit = false;
    for (int k = 0; k < 5; ++k) digit |= columns[k] >= '0' && columns[k] <= '9';
    if (!digit) return;
    int used = 5;
    while (used > 0 && columns[used - 1] == ' ') --used;
    std::uint64_t key = 0;
    for (int k = 0; k < 5; ++k) {
      const char c = k < 5 - used ? ' ' : columns[k - (5 - used)];
      key = key << 8 | static_cast<unsigned char>(c);
    }
    labels_.push_back(key);
  }

  void flush(bool always) {
    if (!always && out_.size() < kBlock) return;
    if (!out_.empty() && ::write(1, out_.data(), out_.size()) < 0) std::perror("write");
    out_.clear();
  }

 private:
  // Iw: right-justified, or w asterisks when too wide.
  void put_count(const char* text, long value, int width) {
    char field[24];
    const int n = std::snprintf(field, sizeof field, "%*ld", width, value);
    out_ += text;
    if (n > width) {
      out_.append(static_cast<std::size_t>(width), '*');
    } else {
      out_ += field;
    }
  }

  void report() {
    put_count("\r\nNUMBER OF LINES IN MODULE:", lines_, 5);
    put_count("\r\n\r\nNUMBER OF LABELS USED    :", static_cast<long>(labels_.size()), 5);
    out_ += "\r\n\r\n";
    std::sort(labels_.begin(), labels_.end());
    for (std::size_t i = 0; i < labels_.size(); ++i) {
      char cell[7] = {' ', ' '};
      for (int k = 0; k < 5; ++k) cell[2 + k] = static_cast<char>(labels_[i] >> (8 * (4 - k)));
      out_.append(cell, 7);
      if (i % 10 == 9 || i + 1 == labels_.size()) out_ += "\r\n";
    }
    out_ += "\r\n" + std::string(70, '=') + "\r\n\r\n";
    labels_.clear();
    lines_ = 0;
    ++module_;
    flush(false);
  }

  std::string out_;
  std::vector<std::uint64_t> labels_;
  long module_ = 1;
  long lines_ = 0;
};

}  // namespace

int main() {
  std::vector<char> buffer(kBlock + kSlack);
  std::size_t start = 0;  // first byte of the pending line
  std::size_t end = 0;    // end of the bytes read
  Lister lister;
  for (;;) {
    std::memmove(buffer.data(), buffer.data() + start, end - start);
    end -= start;
    start = 0;
    if (end == buffer.size() - kSlack)
      buffer.resize(2 * buffer.size());  // a line longer than a block
    const std::size_t scanned = end;
    const ssize_t got = ::read(0, buffer.data() + end, buffer.size() - kSlack - end);
    if (got <= 0) break;
    end += static_cast<std::size_t>(got);
    for (std::size_t chunk = scanned; chunk < end; chunk += 64) {
      std::uint64_t found = line_feeds(buffer.data() + chunk);
      if (end - chunk < 64) found &= (std::uint64_t{1} << (end - chunk)) - 1;
      for (; found != 0; found &= found - 1) {
        const std::size_t line_feed = chunk + static_cast<std::size_t>(std::countr_zero(found));
        lister.line(buffer.data() + start, line_feed - start);
        start = line_feed + 1;
      }
    }
  }
  if (start < end) lister.line(buffer.data() + start, end - start);
  lister.flush(true);
  return 0;
}
