#include "record_io/program.h"

#include <cstddef>
#include <string>

#include "record_io/fatal_error.h"

namespace record_io {

int run_program(std::string_view program, ByteSink& out, ByteSink& err,
                const std::function<int(RecordWriter&)>& body, LineEnd line_end) {
  RecordWriter writer(out, line_end);
  std::string diagnostic;
  try {
    const int status = body(writer);
    writer.flush();
    return status;
  } catch (const FatalError& error) {
    diagnostic = error.diagnostic(program);
  }
  // Keep what was written before the failure; a second failure of
  // standard output must not hide the first diagnostic.
  try {
    writer.flush();
  } catch (const FatalError&) {
  }
  diagnostic += '\n';
  try {
    err.write(diagnostic.data(), diagnostic.size());
  } catch (const FatalError&) {
  }
  return kExitFatal;
}

namespace {

void write_text(ByteSink& sink, std::string_view text) {
  sink.write(text.data(), text.size());
}

// An argument quoted on the single line of a usage message: control bytes
// would break the line, and a long argument tells nothing more.
std::string quoted(std::string_view argument) {
  constexpr std::size_t kShown = 40;
  std::string text = "\"";
  for (const char c : argument.substr(0, kShown)) {
    text += static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c;
  }
  if (argument.size() > kShown) text += "...";
  return text + '"';
}

}  // namespace

int write_answer(std::string_view program, std::string_view text, ByteSink& out, ByteSink& err) {
  try {
    write_text(out, text);
  } catch (const FatalError& error) {
    try {
      write_text(err, error.diagnostic(program) + '\n');
    } catch (const FatalError&) {
      // Nowhere left to report it; the status still tells.
    }
    return kExitFatal;
  }
  return 0;
}

int report_usage_error(std::string_view program, std::string_view what, ByteSink& err) {
  std::string line(what);
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  const std::string name(program);
  try {
    write_text(err, name + ": usage error: " + line + " (see " + name + " --help)\n");
  } catch (const FatalError&) {
    // Nowhere left to report it; the status still tells.
  }
  return kExitUsage;
}

std::optional<int> handle_arguments(int argc, const char* const* argv, const ProgramInfo& program,
                                    ByteSink& out, ByteSink& err) {
  if (argc <= 1) return std::nullopt;
  const std::string name(program.name);
  const std::string_view first = argv[1];
  std::string answer;
  if (argc == 2 && first == "--help") {
    answer = "usage: " + std::string(program.usage) + "\n       " + name + " --help | --version\n" +
             std::string(program.help);
  } else if (argc == 2 && first == "--version") {
    answer = name + ' ' + std::string(program.version) + '\n';
  } else {
    // "--help extra" is refused for its second argument, not its first.
    const bool answerable = first == "--help" || first == "--version";
    const std::string_view unexpected = answerable ? argv[2] : first;
    const std::string usage = "usage: " + std::string(program.usage) + "  (unexpected argument " +
                              quoted(unexpected) + "; see " + name + " --help)\n";
    try {
      write_text(err, usage);
    } catch (const FatalError&) {
      // Nowhere left to report it; the status still tells.
    }
    return kExitUsage;
  }
  return write_answer(program.name, answer, out, err);
}

}  // namespace record_io
