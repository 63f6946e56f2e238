// A source file's bytes cut into lines the way the record reader cuts
// them, with each line's end kept, so that a line can be rewritten and
// the file put back together byte for byte.
//
//   "A\r\nB\nC" -> {"A", "\r\n"}, {"B", "\n"}, {"C", ""}
#pragma once

#include <string_view>
#include <vector>

namespace numtab::renumber {

struct SourceLine {
  std::string_view record;    // the line without its end: what the checks read
  std::string_view line_end;  // "\n", "\r\n", or "" for a last line without LF
};

// A record ends at a line feed, a carriage return right before it is part
// of the line end, and bytes after the last line feed are a last record.
std::vector<SourceLine> split_source_lines(std::string_view bytes);

}  // namespace numtab::renumber
