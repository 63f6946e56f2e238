#include "tabvar/export/docx_zip.h"

#include <zip.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace tabvar {

namespace {

// MS-DOS date of 1980-01-01: year offset 0, month 1, day 1; time 00:00:00.
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr std::uint16_t kDosTime = 0;

struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using SourcePointer = std::unique_ptr<zip_source_t, SourceFree>;

// An archive still open is dropped without writing anything.
struct ArchiveDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePointer = std::unique_ptr<zip_t, ArchiveDiscard>;

// A libzip error of our own, released however the function ends.
struct LocalError {
  zip_error_t error;
  LocalError() { zip_error_init(&error); }
  ~LocalError() { zip_error_fini(&error); }
  LocalError(const LocalError&) = delete;
  LocalError& operator=(const LocalError&) = delete;
};

// `error` belongs to libzip or to a LocalError, which release it.
[[noreturn]] void fail(std::string_view what, zip_error_t* error) {
  throw std::runtime_error("docx: " + std::string(what) + ": " + zip_error_strerror(error));
}

[[noreturn]] void fail(std::string_view what, zip_t* archive) {
  fail(what, zip_get_error(archive));
}

void add_entry(zip_t* archive, const ZipEntry& entry) {
  // The entry's bytes are read when the archive is closed: `entry`
  // outlives that, so libzip need not copy them.
  zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
  if (source == nullptr) fail("zip entry " + entry.name, archive);
  const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_OVERWRITE);
  if (index < 0) {
    zip_source_free(source);  // still ours when adding failed
    fail("zip entry " + entry.name, archive);
  }
  const auto at = static_cast<zip_uint64_t>(index);
  if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 9) != 0 ||
      zip_file_set_dostime(archive, at, kDosTime, kDosDate, 0) != 0) {
    fail("zip entry " + entry.name, archive);
  }
}

std::string read_whole(zip_source_t* source) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
    fail("archive size", zip_source_error(source));
  }
  std::string bytes(stat.size, '\0');
  if (zip_source_open(source) != 0) fail("archive read", zip_source_error(source));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const zip_int64_t read = zip_source_read(source, bytes.data() + done, bytes.size() - done);
    if (read <= 0) {
      zip_source_close(source);
      fail("archive read", zip_source_error(source));
    }
    done += static_cast<std::size_t>(read);
  }
  zip_source_close(source);
  return bytes;
}

}  // namespace

std::string zip_archive(const std::vector<ZipEntry>& entries) {
  LocalError local;
  SourcePointer memory(zip_source_buffer_create(nullptr, 0, 0, &local.error));
  if (!memory) fail("archive buffer", &local.error);
  // The archive takes a reference to the buffer and drops it when closed;
  // this one keeps the buffer for reading the finished archive.
  zip_source_keep(memory.get());
  ArchivePointer archive(zip_open_from_source(memory.get(), ZIP_TRUNCATE, &local.error));
  if (!archive) {
    zip_source_free(memory.get());  // the reference the archive did not take
    fail("archive", &local.error);
  }
  for (const ZipEntry& entry : entries) add_entry(archive.get(), entry);
  if (zip_close(archive.get()) != 0) fail("archive", archive.get());
  archive.release();  // closed: nothing left to discard
  return read_whole(memory.get());
}

}  // namespace tabvar
