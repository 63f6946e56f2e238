// The Word document's zip archive, written in memory by minizip (zlib's
// zip library, linked statically): a document needs no library loaded
// when it is written.
//
// The entries are deflated by libdeflate, which does in a third of the
// instructions what zlib does at its fastest level, and handed to minizip
// already deflated ("raw"), with their sizes and CRC.
#include "tabvar/export/docx_zip.h"

#include <libdeflate.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "record_io/fatal_error.h"

namespace tabvar {

namespace {

constexpr std::string_view kStream = "the Word document";

constexpr int kDeflateLevel = 1;

[[noreturn]] void fail(std::string_view what) {
  throw record_io::FatalError::write(std::string(kStream), std::string(what));
}

// The deflated bytes are the first `deflated_size` of a buffer as large as
// libdeflate's bound, which is never cleared: a part deflates to a few
// percent of that bound, and clearing it would touch every page of a
// buffer as large as the part itself.
struct DeflatedEntry {
  std::unique_ptr<char[]> deflated;
  std::size_t deflated_size = 0;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
};

DeflatedEntry deflated_entry(libdeflate_compressor* compressor, const std::string& content) {
  DeflatedEntry entry;
  const std::size_t bound = libdeflate_deflate_compress_bound(compressor, content.size());
  entry.deflated = std::make_unique_for_overwrite<char[]>(bound);
  // Never 0: the bound always leaves room.
  entry.deflated_size = libdeflate_deflate_compress(compressor, content.data(), content.size(),
                                                    entry.deflated.get(), bound);
  entry.size = content.size();
  entry.crc = static_cast<std::uint32_t>(libdeflate_crc32(0, content.data(), content.size()));
  return entry;
}

// The archive's bytes as minizip writes them: on at the end, and back
// over each entry's local header to complete it.
struct MemoryFile {
  std::string bytes;
  std::size_t position = 0;
  bool failed = false;  // out of memory
};

MemoryFile& file_of(voidpf stream) {
  return *static_cast<MemoryFile*>(stream);
}

voidpf ZCALLBACK open_memory(voidpf opaque, const void* /*name*/, int /*mode*/) {
  return opaque;
}

uLong ZCALLBACK read_memory(voidpf, voidpf, void*, uLong) {
  return 0;  // an archive being created is never read
}

uLong ZCALLBACK write_memory(voidpf, voidpf stream, const void* bytes, uLong size) {
  MemoryFile& file = file_of(stream);
  const auto* from = static_cast<const char*>(bytes);
  try {
    // Mostly on at the end; back over a local header, within the bytes.
    if (file.position == file.bytes.size()) {
      file.bytes.append(from, size);
      file.position += size;
      return size;
    }
    if (size > file.bytes.size() - file.position) file.bytes.resize(file.position + size);
  } catch (const std::bad_alloc&) {
    file.failed = true;
    return 0;
  }
  std::memcpy(file.bytes.data() + file.position, from, size);
  file.position += size;
  return size;
}

ZPOS64_T ZCALLBACK tell_memory(voidpf, voidpf stream) {
  return file_of(stream).position;
}

long ZCALLBACK seek_memory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  MemoryFile& file = file_of(stream);
  std::size_t from = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) from = file.position;
  if (origin == ZLIB_FILEFUNC_SEEK_END) from = file.bytes.size();
  if (offset > file.bytes.size() - from) return -1;
  file.position = from + offset;
  return 0;
}

int ZCALLBACK close_memory(voidpf, voidpf) {
  return 0;
}

int ZCALLBACK error_memory(voidpf, voidpf stream) {
  return file_of(stream).failed ? 1 : 0;
}

// An archive still open is closed at the end of a failed write; its bytes
// are dropped with it.
struct ArchiveCloser {
  void operator()(zipFile archive) const { zipClose(archive, nullptr); }
};

void add_entry(zipFile archive, const ZipEntry& entry, const DeflatedEntry& deflated) {
  // 1980-01-01 00:00, the earliest time a zip entry can hold.
  zip_fileinfo info{};
  info.tmz_date.tm_mday = 1;
  info.tmz_date.tm_year = 1980;
  if (zipOpenNewFileInZip2_64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                              Z_DEFLATED, kDeflateLevel, /*raw=*/1,
                              /*zip64=*/0) != ZIP_OK) {
    fail(entry.name + ": out of memory");
  }
  // minizip takes at most 4 GiB a call; a document part is far smaller.
  constexpr std::size_t kLargestWrite = 1u << 30;
  for (std::size_t done = 0; done < deflated.deflated_size;) {
    const std::size_t count = std::min(kLargestWrite, deflated.deflated_size - done);
    if (zipWriteInFileInZip(archive, deflated.deflated.get() + done,
                            static_cast<unsigned>(count)) != ZIP_OK) {
      fail(entry.name + ": out of memory");
    }
    done += count;
  }
  if (zipCloseFileInZipRaw64(archive, deflated.size, deflated.crc) != ZIP_OK)
    fail(entry.name + ": out of memory");
}

}  // namespace

std::string zip_archive(const std::vector<ZipEntry>& entries) {
  std::vector<DeflatedEntry> deflated;
  deflated.reserve(entries.size());
  {
    const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(kDeflateLevel), &libdeflate_free_compressor);
    if (!compressor) fail("deflate: out of memory");
    for (const ZipEntry& entry : entries) {
      deflated.push_back(deflated_entry(compressor.get(), entry.content));
    }
  }
  MemoryFile file;
  std::size_t total = 1024;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    total += deflated[i].deflated_size + 2 * entries[i].name.size() + 128;
  }
  file.bytes.reserve(total);
  zlib_filefunc64_def functions{open_memory, read_memory,  write_memory, tell_memory,
                                seek_memory, close_memory, error_memory, &file};
  std::unique_ptr<void, ArchiveCloser> archive(
      zipOpen2_64("memory", APPEND_STATUS_CREATE, nullptr, &functions));
  if (!archive) fail("archive: out of memory");
  for (std::size_t i = 0; i < entries.size(); ++i)
    add_entry(archive.get(), entries[i], deflated[i]);
  if (zipClose(archive.release(), nullptr) != ZIP_OK || file.failed) {
    fail("archive: out of memory");
  }
  return std::move(file.bytes);
}

}  // namespace tabvar
