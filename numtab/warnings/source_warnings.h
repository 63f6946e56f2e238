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

// Whether `bytes` hold a byte below 0x20 (tab and CR among them) or 0x7F.
// Eight bytes at a time, with no branch but the loop's: every line of
// every file goes through it when warnings are on.
inline bool has_control_byte(std::string_view bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  const char* at = bytes.data();
  std::size_t left = bytes.size();
  std::uint64_t found = 0;
  for (; left >= sizeof(std::uint64_t);
       at += sizeof(std::uint64_t), left -= sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    // A byte below 0x20, then a byte equal to 0x7F: the high bit of the
    // result is set for a word that has one, and only then.
    const std::uint64_t del = word ^ (0x7F * kOnes);
    found |= ((word - 0x20 * kOnes) & ~word & kHigh) | ((del - kOnes) & ~del & kHigh);
  }
  for (; left > 0; ++at, --left) {
    const auto byte = static_cast<unsigned char>(*at);
    found |= static_cast<std::uint64_t>(byte < 0x20 || byte == 0x7F);
  }
  return found != 0;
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
