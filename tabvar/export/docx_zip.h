// The zip archive a Word document is: named entries written with minizip
// into memory and returned as the archive's bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tabvar {

struct ZipEntry {
  std::string name;  // "word/document.xml"
  std::string content;
};

// The entries deflated, in the order given, each stamped 1980-01-01
// 00:00 (the earliest time a zip entry can hold), so that the same
// entries always give the same bytes. Throws record_io::FatalError (a
// write error) when memory runs out.
std::string zip_archive(const std::vector<ZipEntry>& entries);

}  // namespace tabvar
