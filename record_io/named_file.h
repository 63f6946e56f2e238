// Named files of tabvar: opened by name for sequential reading.
//
// Files are only ever opened for reading: a name that does not exist, a
// directory or an unreadable file is a fatal error at the moment of
// opening that names the file, and nothing is ever created.
#pragma once

#include <memory>
#include <string_view>

#include "record_io/record_reader.h"
#include "record_io/streams.h"

namespace record_io {

// `name` is the 100-character value read from a record; its trailing
// blanks are removed. An all-blank name is a fatal error.
std::unique_ptr<RecordSource> open_by_name(FileSystem& files, std::string_view name);
void rewind_file(RecordSource& file);
void close_file(std::unique_ptr<RecordSource>& file);

}  // namespace record_io
