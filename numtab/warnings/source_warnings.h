// Warnings about a source that looks wrong, for standard error: what was
// found, where, and what to check. They never change the output.
//
//   numtab: warning: a.f, record 3, column 1: tab in columns 1-6 ...
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record_io/record_source.h"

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

// The warnings of one file, in the order found. Looks at every line for
// control characters (once per file) and tabs in columns 1-6 (the first
// such line, and how many more); the listing adds its own.
class SourceWarnings {
 public:
  // The current record of `source`. The source has already looked for
  // control bytes while finding the line's end, so a clean line costs a
  // single test.
  void line(const record_io::RecordSource& source) {
    if (source.record_has_control_bytes()) control_line(source.record_number(), source.record());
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
