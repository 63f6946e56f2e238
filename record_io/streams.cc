/*
 * Implements the byte streams: file descriptors read and written through POSIX calls that are
 * retried when a signal interrupts them, plus in-memory sources and sinks. The file systems open
 * named files as sources, and every failure becomes a FatalError naming the stream.
 */
#include "record_io/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "record_io/fatal_error.h"

namespace record_io {

FdSource::FdSource(int fd, std::string stream_name, bool owns_fd)
    : fd_(fd), stream_name_(std::move(stream_name)), owns_fd_(owns_fd) {}

FdSource::~FdSource() {
  if (owns_fd_) ::close(fd_);
}

std::size_t FdSource::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EINTR) continue;
    throw FatalError::read(stream_name_, std::strerror(errno));
  }
}

// Only a regular file gives a hint: its size less the current offset. A 1000-byte file read up to
// 200 gives 800; a failed call or an offset at or past the end gives 0.
std::size_t FdSource::size_hint() const {
  struct stat status {};
  if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return 0;
  const off_t offset = ::lseek(fd_, 0, SEEK_CUR);
  if (offset < 0 || offset >= status.st_size) return 0;
  return static_cast<std::size_t>(status.st_size - offset);
}

void FdSource::rewind() {
  if (::lseek(fd_, 0, SEEK_SET) != 0) {
    throw FatalError::rewind(stream_name_, std::strerror(errno));
  }
}

FdSink::FdSink(int fd, std::string stream_name) : fd_(fd), stream_name_(std::move(stream_name)) {}

// A write may take fewer bytes than asked, so the loop moves past what was taken until all of them
// are out.
void FdSink::write(const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd_, bytes, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      throw FatalError::write(stream_name_, std::strerror(errno));
    }
    bytes += put;
    size -= static_cast<std::size_t>(put);
  }
}

std::size_t MemorySource::read(char* buffer, std::size_t size) {
  // position_ never passes bytes_.size(), so this cannot wrap; at the end count is 0, the
  // end-of-input answer.
  const std::size_t count = std::min(size, bytes_.size() - position_);
  if (count > 0) std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return count;
}

void StringSink::write(const char* bytes, std::size_t size) {
  // Subtracting rather than adding cannot overflow under the default limit, since bytes_ never
  // grows past limit_.
  if (size > limit_ - bytes_.size()) {
    throw FatalError::write("standard output", "No space left on device");
  }
  bytes_.append(bytes, size);
}

std::unique_ptr<ByteSource> DiskFileSystem::open(const std::string& name) {
  const std::string stream = file_stream_name(name);
  // Read-only and never O_CREAT: a mistyped name must not leave a new file behind.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FatalError::open(stream, std::strerror(errno));
  struct stat info {};
  // Opening a directory read-only succeeds, so it is refused here, and its descriptor is closed
  // first.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    throw FatalError::open(stream, "Is a directory");
  }
  return std::make_unique<FdSource>(fd, stream, true);
}

std::unique_ptr<ByteSource> MemoryFileSystem::open(const std::string& name) {
  const auto found = files_.find(name);
  if (found == files_.end()) {
    throw FatalError::open(file_stream_name(name), "No such file or directory");
  }
  // The source holds its own copy of the bytes, so each open starts at the first byte.
  return std::make_unique<MemorySource>(found->second);
}

}  // namespace record_io
