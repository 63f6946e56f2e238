// libzip is opened here, when a document is written, rather than linked
// into the program: loading it and the libraries it needs (libcrypto,
// libbz2, zlib) at every start costs about 4 ms of processor time, half
// as much again as a whole text report of the examples. Its header gives
// the functions' types; the build gives its soname.
//
// The entries are deflated by libdeflate, which does in a third of the
// instructions what zlib does at its fastest level, and handed to libzip
// already deflated: a source that states its method, sizes and CRC is
// copied into the archive as it is.
#include "tabvar/export/docx_zip.h"

#include <dlfcn.h>
#include <libdeflate.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "record_io/fatal_error.h"

#ifndef TABVAR_LIBZIP_SONAME
#error "TABVAR_LIBZIP_SONAME: the file name libzip is loaded by (the build sets it)"
#endif

namespace tabvar {

namespace {

constexpr std::string_view kStream = "the Word document";

// MS-DOS date of 1980-01-01: year offset 0, month 1, day 1; time 00:00:00.
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr std::uint16_t kDosTime = 0;

// libdeflate's fastest level. The document's XML repeats itself so much
// that it still shrinks some twenty-five-fold; higher levels spend most of
// a large document's instructions in match searches for a few per cent.
constexpr int kDeflateLevel = 1;

// The libzip functions an archive takes, from the library opened for it
// and closed after it.
class Libzip {
 public:
  Libzip() : handle_(dlopen(TABVAR_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) {
      const char* reason = dlerror();
      throw record_io::FatalError::open("library " TABVAR_LIBZIP_SONAME
                                        " (libzip, which --format docx needs)",
                                        reason != nullptr ? reason : "not found");
    }
    find(error_init, "zip_error_init");
    find(error_fini, "zip_error_fini");
    find(error_strerror, "zip_error_strerror");
    find(source_buffer_create, "zip_source_buffer_create");
    find(source_buffer, "zip_source_buffer");
    find(source_function, "zip_source_function");
    find(source_keep, "zip_source_keep");
    find(source_free, "zip_source_free");
    find(source_error, "zip_source_error");
    find(source_stat, "zip_source_stat");
    find(source_open, "zip_source_open");
    find(source_read, "zip_source_read");
    find(source_close, "zip_source_close");
    find(stat_init, "zip_stat_init");
    find(open_from_source, "zip_open_from_source");
    find(get_error, "zip_get_error");
    find(file_add, "zip_file_add");
    find(set_file_compression, "zip_set_file_compression");
    find(file_set_dostime, "zip_file_set_dostime");
    find(close, "zip_close");
    find(discard, "zip_discard");
  }
  ~Libzip() { dlclose(handle_); }
  Libzip(const Libzip&) = delete;
  Libzip& operator=(const Libzip&) = delete;

  decltype(&zip_error_init) error_init = nullptr;
  decltype(&zip_error_fini) error_fini = nullptr;
  decltype(&zip_error_strerror) error_strerror = nullptr;
  decltype(&zip_source_buffer_create) source_buffer_create = nullptr;
  decltype(&zip_source_buffer) source_buffer = nullptr;
  decltype(&zip_source_function) source_function = nullptr;
  decltype(&zip_source_keep) source_keep = nullptr;
  decltype(&zip_source_free) source_free = nullptr;
  decltype(&zip_source_error) source_error = nullptr;
  decltype(&zip_source_stat) source_stat = nullptr;
  decltype(&zip_source_open) source_open = nullptr;
  decltype(&zip_source_read) source_read = nullptr;
  decltype(&zip_source_close) source_close = nullptr;
  decltype(&zip_stat_init) stat_init = nullptr;
  decltype(&zip_open_from_source) open_from_source = nullptr;
  decltype(&zip_get_error) get_error = nullptr;
  decltype(&zip_file_add) file_add = nullptr;
  decltype(&zip_set_file_compression) set_file_compression = nullptr;
  decltype(&zip_file_set_dostime) file_set_dostime = nullptr;
  decltype(&zip_close) close = nullptr;
  decltype(&zip_discard) discard = nullptr;

  // "write error: the Word document: WHAT: libzip's message"; `error`
  // belongs to libzip or to a LocalError, which release it.
  [[noreturn]] void fail(std::string_view what, zip_error_t* error) const {
    throw record_io::FatalError::write(std::string(kStream),
                                       std::string(what) + ": " + error_strerror(error));
  }

 private:
  template <typename Function>
  void find(Function& function, const char* name) {
    void* symbol = dlsym(handle_, name);
    if (symbol == nullptr) {
      const std::string reason = std::string("no function ") + name + " in it";
      dlclose(handle_);  // the destructor does not run for a throwing constructor
      throw record_io::FatalError::open("library " TABVAR_LIBZIP_SONAME, reason);
    }
    function = reinterpret_cast<Function>(symbol);
  }

  void* handle_;
};

// A libzip error of our own, released however the function ends.
class LocalError {
 public:
  explicit LocalError(const Libzip& zip) : zip_(zip) { zip_.error_init(&error); }
  ~LocalError() { zip_.error_fini(&error); }
  LocalError(const LocalError&) = delete;
  LocalError& operator=(const LocalError&) = delete;

  zip_error_t error;

 private:
  const Libzip& zip_;
};

// An entry's bytes deflated, with what the archive's headers say of them.
struct DeflatedEntry {
  std::string deflated;
  zip_uint64_t size = 0;
  zip_uint32_t crc = 0;
  std::size_t read = 0;  // bytes of `deflated` given to libzip so far
};

DeflatedEntry deflated_entry(libdeflate_compressor* compressor, const std::string& content) {
  DeflatedEntry entry;
  entry.deflated.resize(libdeflate_deflate_compress_bound(compressor, content.size()));
  const std::size_t size = libdeflate_deflate_compress(
      compressor, content.data(), content.size(), entry.deflated.data(), entry.deflated.size());
  entry.deflated.resize(size);  // never 0: the bound always leaves room
  entry.size = content.size();
  entry.crc = static_cast<zip_uint32_t>(libdeflate_crc32(0, content.data(), content.size()));
  return entry;
}

// libzip's source callback over a DeflatedEntry: its bytes as they are,
// stated as deflated so that libzip copies them without inflating.
zip_int64_t deflated_source(void* state, void* data, zip_uint64_t length,
                            zip_source_cmd_t command) {
  auto& entry = *static_cast<DeflatedEntry*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      entry.read = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      const std::size_t count =
          std::min(static_cast<std::size_t>(length), entry.deflated.size() - entry.read);
      std::memcpy(data, entry.deflated.data() + entry.read, count);
      entry.read += count;
      return static_cast<zip_int64_t>(count);
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_STAT: {
      if (length < sizeof(zip_stat_t)) return -1;
      auto* stat = static_cast<zip_stat_t*>(data);
      stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
      stat->size = entry.size;
      stat->comp_size = entry.deflated.size();
      stat->comp_method = ZIP_CM_DEFLATE;
      stat->crc = entry.crc;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: {
      // Reading memory cannot fail; libzip asks only after a failure.
      if (length < 2 * sizeof(int)) return -1;
      auto* codes = static_cast<int*>(data);
      codes[0] = ZIP_ER_INTERNAL;
      codes[1] = 0;
      return 2 * sizeof(int);
    }
    case ZIP_SOURCE_SUPPORTS:
      return ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_OPEN) |
             ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_READ) |
             ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_CLOSE) |
             ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_STAT) |
             ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_ERROR) |
             ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_FREE);
    default:
      return -1;
  }
}

void add_entry(const Libzip& zip, zip_t* archive, const std::string& name, DeflatedEntry& entry) {
  // The entry is read when the archive is closed: it outlives that.
  zip_source_t* source = zip.source_function(archive, deflated_source, &entry);
  if (source == nullptr) zip.fail(name, zip.get_error(archive));
  const zip_int64_t index = zip.file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
  if (index < 0) {
    zip.source_free(source);  // still ours when adding failed
    zip.fail(name, zip.get_error(archive));
  }
  const auto at = static_cast<zip_uint64_t>(index);
  if (zip.set_file_compression(archive, at, ZIP_CM_DEFLATE, 0) != 0 ||
      zip.file_set_dostime(archive, at, kDosTime, kDosDate, 0) != 0) {
    zip.fail(name, zip.get_error(archive));
  }
}

std::string read_whole(const Libzip& zip, zip_source_t* source) {
  zip_stat_t stat;
  zip.stat_init(&stat);
  if (zip.source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
    zip.fail("archive size", zip.source_error(source));
  }
  std::string bytes(stat.size, '\0');
  if (zip.source_open(source) != 0) zip.fail("archive read", zip.source_error(source));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const zip_int64_t read = zip.source_read(source, bytes.data() + done, bytes.size() - done);
    if (read <= 0) {
      zip.source_close(source);
      zip.fail("archive read", zip.source_error(source));
    }
    done += static_cast<std::size_t>(read);
  }
  zip.source_close(source);
  return bytes;
}

}  // namespace

std::string zip_archive(const std::vector<ZipEntry>& entries) {
  std::vector<DeflatedEntry> deflated;
  deflated.reserve(entries.size());  // no reallocation: libzip holds their addresses
  {
    const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(kDeflateLevel), &libdeflate_free_compressor);
    if (!compressor) {
      throw record_io::FatalError::write(std::string(kStream), "deflate: out of memory");
    }
    for (const ZipEntry& entry : entries) {
      deflated.push_back(deflated_entry(compressor.get(), entry.content));
    }
  }
  const Libzip zip;
  const auto free_source = [&zip](zip_source_t* source) { zip.source_free(source); };
  // An archive still open is dropped without writing anything.
  const auto discard_archive = [&zip](zip_t* archive) { zip.discard(archive); };

  LocalError local(zip);
  std::unique_ptr<zip_source_t, decltype(free_source)> memory(
      zip.source_buffer_create(nullptr, 0, 0, &local.error), free_source);
  if (!memory) zip.fail("archive buffer", &local.error);
  // The archive takes a reference to the buffer and drops it when closed;
  // this one keeps the buffer for reading the finished archive.
  zip.source_keep(memory.get());
  std::unique_ptr<zip_t, decltype(discard_archive)> archive(
      zip.open_from_source(memory.get(), ZIP_TRUNCATE, &local.error), discard_archive);
  if (!archive) {
    zip.source_free(memory.get());  // the reference the archive did not take
    zip.fail("archive", &local.error);
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    add_entry(zip, archive.get(), entries[i].name, deflated[i]);
  }
  if (zip.close(archive.get()) != 0) zip.fail("archive", zip.get_error(archive.get()));
  archive.release();  // closed: nothing left to discard
  return read_whole(zip, memory.get());
}

}  // namespace tabvar
