// libzip is opened here, when a document is written, rather than linked
// into the program: loading it and the libraries it needs (libcrypto,
// libbz2, zlib) at every start costs about 4 ms of processor time, half
// as much again as a whole text report of the examples. Its header gives
// the functions' types; the build gives its soname.
#include "tabvar/export/docx_zip.h"

#include <dlfcn.h>
#include <zip.h>

#include <cstdint>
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

// zlib's fastest level. The document's XML repeats itself so much that it
// still shrinks more than thirtyfold (10.0 MB to 266 kB for a table of ten
// variants and 350 categories; 164 kB at the best level, which spent three
// quarters of that run's instructions in the compressor's match searches).
constexpr zip_uint32_t kDeflateLevel = 1;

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

void add_entry(const Libzip& zip, zip_t* archive, const ZipEntry& entry) {
  // The entry's bytes are read when the archive is closed: `entry`
  // outlives that, so libzip need not copy them.
  zip_source_t* source = zip.source_buffer(archive, entry.content.data(), entry.content.size(), 0);
  if (source == nullptr) zip.fail(entry.name, zip.get_error(archive));
  const zip_int64_t index = zip.file_add(archive, entry.name.c_str(), source, ZIP_FL_OVERWRITE);
  if (index < 0) {
    zip.source_free(source);  // still ours when adding failed
    zip.fail(entry.name, zip.get_error(archive));
  }
  const auto at = static_cast<zip_uint64_t>(index);
  if (zip.set_file_compression(archive, at, ZIP_CM_DEFLATE, kDeflateLevel) != 0 ||
      zip.file_set_dostime(archive, at, kDosTime, kDosDate, 0) != 0) {
    zip.fail(entry.name, zip.get_error(archive));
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
  for (const ZipEntry& entry : entries) add_entry(zip, archive.get(), entry);
  if (zip.close(archive.get()) != 0) zip.fail("archive", zip.get_error(archive.get()));
  archive.release();  // closed: nothing left to discard
  return read_whole(zip, memory.get());
}

}  // namespace tabvar
