/*
 * Writes output files atomically by gathering bytes in a temporary file beside the target, and
 * turns ISO 8859-1 bytes into UTF-8. AtomicFileSink forms the temporary name from the target path
 * and gives the file the target's mode. Its writes go to an FdSink on that descriptor. commit()
 * runs fsync, close and rename through the injectable FinishCalls. Until then the destructor
 * closes and removes the temporary file. Utf8Sink widens each high byte and passes the result on
 * to its inner sink.
 */
#include "record_io/output_sinks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "record_io/fatal_error.h"

namespace record_io {

namespace {

// A new file gets the mode the user's umask gives any created file; a
// replaced one keeps its own.
mode_t mode_for(const std::string& path) {
  struct stat existing {};
  // Keeps all permission bits of the file being replaced, set-id and sticky bits included.
  if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
  // The umask can only be read by setting it, so it is set to 0 and restored at once; a mask of
  // 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

FinishCalls system_finish_calls() {
  return {::fsync, ::close, ::rename};
}

AtomicFileSink::AtomicFileSink(std::string path, FinishCalls calls)
    : path_(std::move(path)), stream_name_(file_stream_name(path_)), calls_(calls) {
  std::vector<char> name(path_.begin(), path_.end());
  const char suffix[] = ".tmp-XXXXXX";
  // mkostemp replaces the XXXXXX in place and needs the name NUL-terminated.
  name.insert(name.end(), suffix, suffix + sizeof suffix);  // with its NUL
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) throw FatalError::open(stream_name_, std::strerror(errno));
  temporary_.assign(name.data());
  ::fchmod(fd_, mode_for(path_));
  sink_ = std::make_unique<FdSink>(fd_, stream_name_);
}

AtomicFileSink::~AtomicFileSink() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(temporary_.c_str());
  }
}

void AtomicFileSink::write(const char* bytes, std::size_t size) {
  sink_->write(bytes, size);
}

void AtomicFileSink::commit() {
  const auto fail = [&](int error) { throw FatalError::write(stream_name_, std::strerror(error)); };
  if (calls_.fsync(fd_) != 0) fail(errno);
  const int closed = calls_.close(fd_);
  // Cleared before the outcome is checked so the destructor never closes it twice; the unlink
  // below then removes the temporary itself.
  fd_ = -1;
  if (closed != 0 || calls_.rename(temporary_.c_str(), path_.c_str()) != 0) {
    // Saved before unlink, which may change errno.
    const int error = errno;
    ::unlink(temporary_.c_str());
    fail(error);
  }
}

void Utf8Sink::write(const char* bytes, std::size_t size) {
  // Reused across calls to keep its capacity.
  converted_.clear();
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) {
      converted_ += static_cast<char>(byte);
    } else {
      // Two-byte form: 0xE9 gives 0xC3 then 0xA9.
      converted_ += static_cast<char>(0xC0 | (byte >> 6));
      converted_ += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  sink_.write(converted_.data(), converted_.size());
}

}  // namespace record_io
