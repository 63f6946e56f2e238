// numtab --check --xref, as text and as JSON, on arbitrary input as a
// named file and as standard input: the run ends normally (status 0 or 1,
// the count summary its only word on standard error without warnings) and
// the JSON parses; with warnings, the same output, status and last line.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "numtab/options.h"
#include "numtab/run.h"
#include "record_io/streams.h"

namespace {

struct Output {
  int status;
  std::string out;
  std::string err;
};

Output run(const std::string& input, numtab::OutputFormat format, unsigned jobs,
           bool warnings = false) {
  record_io::MemoryFileSystem files;
  files.add("input.f", input);
  record_io::StringSink out;
  record_io::StringSink err;
  const numtab::NumtabStreams streams{
      files, [&input] { return std::make_unique<record_io::MemorySource>(input); }, out, err,
      false};
  numtab::NumtabOptions options;
  options.check = true;
  options.xref = true;
  options.format = format;
  options.jobs = jobs;
  options.warnings = warnings;
  options.files = {"input.f", "-"};
  const int status = numtab::run_numtab_files(options, streams);
  return {status, out.bytes(), err.bytes()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const Output text = run(input, numtab::OutputFormat::text, 1);
  if (text.status != 0 && text.status != 1) __builtin_trap();
  if (text.err.rfind("numtab: ", 0) != 0 || text.err.find('\n') != text.err.size() - 1) {
    __builtin_trap();
  }
  const Output warned = run(input, numtab::OutputFormat::text, 1, true);
  if (warned.status != text.status || warned.out != text.out) __builtin_trap();
  if (warned.err.size() < text.err.size() ||
      warned.err.compare(warned.err.size() - text.err.size(), std::string::npos, text.err) != 0) {
    __builtin_trap();
  }
  const Output json = run(input, numtab::OutputFormat::json, 1);
  if (json.status != text.status || json.err != text.err) __builtin_trap();
  const nlohmann::json document = nlohmann::json::parse(json.out, nullptr, false);
  if (document.is_discarded() || !document.is_object()) __builtin_trap();
  // The same file twice: the counts are even, and the two entries equal
  // but for their names.
  const nlohmann::json& files = document.at("files");
  if (files.size() != 2 || files[0].at("units") != files[1].at("units")) __builtin_trap();
  if (document.value("errors", 1L) % 2 != 0 || document.value("warnings", 1L) % 2 != 0) {
    __builtin_trap();
  }
  return 0;
}
