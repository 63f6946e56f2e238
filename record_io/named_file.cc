/*
 * Opens a named file for record reading through the given FileSystem, after trimming trailing
 * blanks. Rewinding and closing hand off to the source and to unique_ptr reset.
 */
#include "record_io/named_file.h"

#include <string>

#include "record_io/fatal_error.h"

namespace record_io {

std::unique_ptr<RecordSource> open_by_name(FileSystem& files, std::string_view name) {
  const std::size_t last = name.find_last_not_of(' ');
  if (last == std::string_view::npos) {
    throw FatalError::open("standard input", "the file name is blank");
  }
  // Leading blanks stay; "data.txt  " becomes "data.txt".
  std::string file_name(name.substr(0, last + 1));
  std::unique_ptr<ByteSource> source = files.open(file_name);
  return std::make_unique<RecordSource>(std::move(source), file_stream_name(file_name));
}

void rewind_file(RecordSource& file) { file.rewind(); }

void close_file(std::unique_ptr<RecordSource>& file) { file.reset(); }

}  // namespace record_io
