/*
 * Splits bytes at each line feed into views of the record and its line end, and moves a CR just
 * before the LF into the line end.
 */
#include "numtab/renumber/source_lines.h"

namespace numtab::renumber {

std::vector<SourceLine> split_source_lines(std::string_view bytes) {
  std::vector<SourceLine> lines;
  std::size_t start = 0;
  // Empty input gives no lines, and a final LF adds no empty last line.
  while (start < bytes.size()) {
    const std::size_t line_feed = bytes.find('\n', start);
    if (line_feed == std::string_view::npos) {
      lines.push_back({bytes.substr(start), {}});
      break;
    }
    std::size_t end = line_feed;
    if (end > start && bytes[end - 1] == '\r') --end;
    lines.push_back({bytes.substr(start, end - start), bytes.substr(end, line_feed + 1 - end)});
    start = line_feed + 1;
  }
  return lines;
}

}  // namespace numtab::renumber
