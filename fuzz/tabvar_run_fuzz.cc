// A whole tabvar run from one input: standard input, then named files,
// each part introduced by a line "@@ name". Parts without a name line
// before them belong to standard input.
//
//   &CARD NEQ=1 /
//   X
//   defs
//   r1
//   @@ defs
//   ...definitions...
//   @@ r1
//   ...results...
//
// The same input runs once for the text report and once for every export
// format: each export ends as the text run does, and what it writes is a
// whole document of its format (valid UTF-8; JSON that parses) or nothing.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "record_io/streams.h"
#include "tabvar/run.h"

namespace {

bool valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t length = byte < 0x80         ? 1
                         : (byte >> 5) == 6  ? 2
                         : (byte >> 4) == 14 ? 3
                         : (byte >> 3) == 30 ? 4
                                             : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

void check_export(const std::string& input, const record_io::MemoryFileSystem& files,
                  tabvar::ExportFormat format, int text_status) {
  record_io::MemoryFileSystem own_files = files;
  record_io::StringSink out;
  record_io::StringSink err;
  tabvar::RunOptions options;
  options.format = format;
  options.no_warnings = true;
  const int status = tabvar::run_tabvar(std::make_unique<record_io::MemorySource>(input), out, err,
                                        own_files, options);
  if (status != text_status) __builtin_trap();
  if (status != 0) {
    // A failed export writes nothing on standard output and says why.
    if (!out.bytes().empty() || err.bytes().empty()) __builtin_trap();
    return;
  }
  if (out.bytes().empty() || !valid_utf8(out.bytes())) __builtin_trap();
  if (format == tabvar::ExportFormat::json && !nlohmann::json::accept(out.bytes())) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  record_io::MemoryFileSystem files;
  std::string input;
  std::string* part = &input;
  std::string file_name;
  std::string file_bytes;
  bool in_file = false;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    end = end == std::string_view::npos ? all.size() : end + 1;
    const std::string_view line = all.substr(start, end - start);
    if (line.substr(0, 3) == "@@ ") {
      if (in_file) files.add(file_name, file_bytes);
      file_name = std::string(line.substr(3));
      while (!file_name.empty() && (file_name.back() == '\n' || file_name.back() == ' ')) {
        file_name.pop_back();
      }
      file_bytes.clear();
      part = &file_bytes;
      in_file = true;
    } else {
      part->append(line);
    }
    start = end;
  }
  if (in_file) files.add(file_name, file_bytes);

  record_io::StringSink out(1 << 20);
  record_io::StringSink err;
  record_io::MemoryFileSystem text_files = files;
  tabvar::RunOptions silent;
  silent.no_warnings = true;
  const int status = tabvar::run_tabvar(std::make_unique<record_io::MemorySource>(input), out, err,
                                        text_files, silent);
  // Every end is one of the three statuses; a fatal end says why in one line.
  if (status != 0 && status != 1 && status != 2) __builtin_trap();
  if (status == 1 && (err.bytes().empty() || err.bytes().find('\n') != err.bytes().size() - 1)) {
    __builtin_trap();
  }
  // With warnings on: the same output and status, and the same last line.
  {
    record_io::StringSink warned_out(1 << 20);
    record_io::StringSink warned_err;
    record_io::MemoryFileSystem warned_files = files;
    const int warned = tabvar::run_tabvar(std::make_unique<record_io::MemorySource>(input),
                                          warned_out, warned_err, warned_files);
    if (warned != status || warned_out.bytes() != out.bytes()) __builtin_trap();
    const std::string& all_err = warned_err.bytes();
    if (all_err.size() < err.bytes().size() ||
        all_err.compare(all_err.size() - err.bytes().size(), std::string::npos, err.bytes()) != 0) {
      __builtin_trap();
    }
  }
  // A text report cut by the output limit has no export to compare with.
  if (status == 1 && err.bytes().find("write error") != std::string::npos) return 0;
  using tabvar::ExportFormat;
  for (const ExportFormat format :
       {ExportFormat::csv, ExportFormat::scsv, ExportFormat::markdown, ExportFormat::latex,
        ExportFormat::html, ExportFormat::json, ExportFormat::svg}) {
    check_export(input, files, format, status);
  }
  return 0;
}
