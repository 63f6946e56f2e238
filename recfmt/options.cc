/*
 * Parses recfmt's command line into RecfmtOptions or an exit status. Options are taken one by one
 * until "--", a bare "-" or an argument not starting with '-'. The layout and values follow, and
 * the mode decides which of them may appear. Help and version are answered on the spot, so
 * arguments after them are never checked.
 */
#include "recfmt/options.h"

#include <charconv>

#include "record_io/program.h"

namespace recfmt {
namespace {

constexpr std::string_view kName = "recfmt";

constexpr std::string_view kHelp =
    "usage: recfmt [--eol crlf|lf] LAYOUT [VALUE...]\n"
    "       recfmt --read [--items N] [--eol crlf|lf] LAYOUT < records\n"
    "       recfmt --list [--items N] [--eol crlf|lf] < records\n"
    "       recfmt --help | --version\n"
    "\n"
    "Writes the records that LAYOUT, a parenthesised list of edit descriptors\n"
    "such as '(I5,F10.3,A8)', makes of the VALUEs: each value is converted for\n"
    "the descriptor that takes it (an integer for I, B, O and Z, a real for F, E,\n"
    "ES, EN, D and G, T or F for L, text for A). With --read, reads standard\n"
    "input with LAYOUT and prints each item read on a line of its own: integers\n"
    "in decimal, reals as the shortest text that reads back to the same double,\n"
    "logicals as T or F, text as read. With --list, reads standard input\n"
    "list-directed (values separated by commas, blanks or line ends; r*value;\n"
    "null values; a slash ends the list) and prints each item the same way, a\n"
    "null value as an empty line.\n"
    "\n"
    "Options:\n"
    "  --read           read records by LAYOUT from standard input\n"
    "  --list           read list-directed values from standard input\n"
    "  --items N        items of each read (--read: default, the values of one\n"
    "                   pass of LAYOUT; --list: default, every value up to a slash\n"
    "                   or the end of input, in one read)\n"
    "  --eol {crlf,lf}  line end of the output (default lf)\n"
    "  -h,--help        this text\n"
    "  --version        the version\n"
    "\n"
    "Exit status: 0 done; 1 a fatal error of the record machinery (a layout,\n"
    "conversion or end-of-file error, one line on standard error); 2 usage error.\n"
    "\n"
    "See recfmt(1).\n";

struct Parser {
  int argc;
  const char* const* argv;
  // Starts at 1 to skip the program name; each step that consumes an argument advances it.
  int next = 1;

  bool more() const { return next < argc; }
  std::string_view peek() const { return argv[next]; }
};

// The parse is unsigned, so a sign, blanks, an empty text, "0" or more than kMaxItems all give
// nothing.
std::optional<std::size_t> parse_count(std::string_view text) {
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value == 0 || value > kMaxItems) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::variant<RecfmtOptions, int> parse_options(int argc, const char* const* argv,
                                               record_io::ByteSink& out, record_io::ByteSink& err) {
  const auto usage_error = [&](const std::string& what) {
    return record_io::report_usage_error(kName, what, err);
  };
  RecfmtOptions options;
  bool read = false;
  bool list = false;
  Parser args{argc, argv};
  // Options, up to the layout or "--".
  while (args.more()) {
    const std::string_view arg = args.peek();
    if (arg == "--") {
      ++args.next;
      break;
    }
    // A single "-" or any argument not starting with '-' is left unconsumed for the layout, so a
    // layout such as "(I5)" ends the options.
    if (arg.size() < 2 || arg[0] != '-') break;
    ++args.next;
    std::string_view name = arg;
    std::optional<std::string_view> value;
    // Only long options split at the first '=': "--items=3" gives the name "--items" and the value
    // "3", while "-h=x" keeps its whole text as the name and ends as an unknown option.
    if (const std::size_t equals = arg.find('='); equals != arg.npos && arg.starts_with("--")) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    // Takes the inline value if there is one, else consumes the next argument whatever it looks
    // like, so "--items --read" reads "--read" as the count.
    const auto take_value = [&]() -> std::optional<std::string_view> {
      if (value) return value;
      if (!args.more()) return std::nullopt;
      return std::string_view(argv[args.next++]);
    };
    // A flag given a value, such as "--help=x", fails these tests and ends as an unknown option.
    if ((name == "--help" || name == "-h") && !value) {
      return record_io::write_answer(kName, kHelp, out, err);
    }
    if (name == "--version" && !value) {
      return record_io::write_answer(kName, std::string(kName) + " " + RECFMT_VERSION + "\n", out,
                                     err);
    }
    if (name == "--read" && !value) {
      read = true;
    } else if (name == "--list" && !value) {
      list = true;
    } else if (name == "--items") {
      const auto text = take_value();
      if (!text) return usage_error("--items needs a number");
      // A repeated --items keeps the last count given, each one checked in turn.
      options.items = parse_count(*text);
      if (!options.items) {
        return usage_error("--items takes a whole number from 1 to " + std::to_string(kMaxItems) +
                           ", not \"" + std::string(*text) + "\"");
      }
    } else if (name == "--eol") {
      const auto text = take_value();
      // A missing value compares unequal to both words, so "--eol" as the last argument gets the
      // same usage error as a wrong word.
      if (text == "lf") {
        options.line_end = record_io::LineEnd::lf;
      } else if (text == "crlf") {
        options.line_end = record_io::LineEnd::crlf;
      } else {
        return usage_error("--eol takes lf or crlf");
      }
    } else {
      return usage_error("unknown option \"" + std::string(arg) + "\"");
    }
  }

  if (read && list) return usage_error("--read and --list exclude each other");
  options.mode = read ? Mode::read : list ? Mode::list : Mode::write;
  if (options.items && options.mode == Mode::write) {
    return usage_error("--items goes with --read or --list");
  }
  // List mode takes no layout, so there the first non-option argument is a value, and it is
  // refused below.
  if (options.mode != Mode::list) {
    if (!args.more()) return usage_error("a layout is required");
    options.layout = argv[args.next++];
  }
  for (; args.more(); ++args.next) options.values.emplace_back(argv[args.next]);
  // Read and list take their values from standard input, so any leftover argument is a usage error
  // that names the first one.
  if (options.mode != Mode::write && !options.values.empty()) {
    return usage_error("unexpected argument \"" + options.values.front() +
                       "\": values are read from standard input");
  }
  return options;
}

}  // namespace recfmt
