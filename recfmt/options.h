// recfmt's command line:
//   recfmt [--eol lf|crlf] LAYOUT [VALUE...]          write
//   recfmt --read [--items N] [--eol lf|crlf] LAYOUT  read by the layout
//   recfmt --list [--items N] [--eol lf|crlf]         read list-directed
//   recfmt --help | --version
// Options stand before the layout; every argument after it is a value,
// so "-5" is a value there.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "record_io/record_writer.h"
#include "record_io/streams.h"

namespace recfmt {

// More items than this in one read, or in a whole list without --items,
// are refused: each is a line of output and a variable in memory.
inline constexpr std::size_t kMaxItems = std::size_t{1} << 20;

enum class Mode : std::uint8_t { write, read, list };

struct RecfmtOptions {
  Mode mode = Mode::write;
  std::string layout;               // write and read
  std::vector<std::string> values;  // write
  std::optional<std::size_t> items;
  record_io::LineEnd line_end = record_io::LineEnd::lf;
};

// The options, or the exit status when the run ends here: 0 after --help
// or --version (on `out`), 2 after a usage error (on `err`), 1 when `out`
// refuses the answer.
std::variant<RecfmtOptions, int> parse_options(int argc, const char* const* argv,
                                               record_io::ByteSink& out, record_io::ByteSink& err);

}  // namespace recfmt
