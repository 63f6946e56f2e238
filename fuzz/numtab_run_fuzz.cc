// A whole numtab run on arbitrary standard input, with and without the
// warnings about suspect input, and with modules ending at END statements.
#include <cstdint>
#include <string>

#include "numtab/listing/listing.h"
#include "numtab/options.h"
#include "numtab/run.h"
#include "record_io/streams.h"

namespace {

struct Run {
  int status;
  std::string out;
  std::string err;
};

Run run(const std::string& input, bool warnings, bool end_any_case) {
  record_io::MemoryFileSystem files;
  record_io::StringSink out;
  record_io::StringSink err;
  numtab::NumtabOptions options;
  options.warnings = warnings;
  options.end_any_case = end_any_case;
  const numtab::NumtabStreams streams{
      files, [&input] { return std::make_unique<record_io::MemorySource>(input); }, out, err};
  const int status = numtab::run_numtab_files(options, streams);
  return {status, out.bytes(), err.bytes()};
}

// Whether `err` is whole warning lines and nothing else.
bool only_warnings(const std::string& err) {
  constexpr std::string_view kPrefix = "numtab: warning: standard input, record ";
  std::size_t at = 0;
  while (at < err.size()) {
    const std::size_t end = err.find('\n', at);
    if (end == std::string::npos) return false;
    if (std::string_view(err).substr(at, end - at).substr(0, kPrefix.size()) != kPrefix) {
      return false;
    }
    at = end + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  record_io::StringSink out;
  record_io::StringSink err;
  const int status =
      numtab::run_listing(std::make_unique<record_io::MemorySource>(input), out, err);
  // Any input is a source: the run always ends normally and says nothing.
  if (status != 0 || !err.bytes().empty()) __builtin_trap();
  for (const bool end_any_case : {false, true}) {
    const Run quiet = run(input, false, end_any_case);
    const Run warned = run(input, true, end_any_case);
    // The plain listing through the whole run is run_listing's.
    if (!end_any_case && quiet.out != out.bytes()) __builtin_trap();
    if (quiet.status != 0 || !quiet.err.empty()) __builtin_trap();
    // Warnings change nothing but standard error.
    if (warned.status != 0 || warned.out != quiet.out || !only_warnings(warned.err)) {
      __builtin_trap();
    }
  }
  return 0;
}
