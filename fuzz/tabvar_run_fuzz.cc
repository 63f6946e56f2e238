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
#include <cstdint>
#include <string>
#include <string_view>

#include "record_io/streams.h"
#include "tabvar/run.h"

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
  const int status =
      tabvar::run_tabvar(std::make_unique<record_io::MemorySource>(input), out, err, files);
  // Every end is one of the three statuses; a fatal end says why in one line.
  if (status != 0 && status != 1 && status != 2) __builtin_trap();
  if (status == 1 && (err.bytes().empty() || err.bytes().find('\n') != err.bytes().size() - 1)) {
    __builtin_trap();
  }
  return 0;
}
