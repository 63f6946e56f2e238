// Sinks for what a program writes beyond its plain standard output: a file
// written whole or not at all, the ISO 8859-1 bytes of the records turned
// into UTF-8, and a sink that keeps nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "record_io/streams.h"

namespace record_io {

// The system calls that finish an AtomicFileSink. Tests replace them: a
// failing fsync or close cannot be brought about on demand.
struct FinishCalls {
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
};

// ::fsync, ::close and ::rename.
FinishCalls system_finish_calls();

// Collects the bytes in a temporary file beside `path`; commit() renames
// it over `path`, so that readers of `path` only ever see a complete file.
// Without commit() the temporary file is removed and `path` is untouched.
class AtomicFileSink : public ByteSink {
 public:
  // Throws FatalError (Failure::open) when the temporary file cannot be
  // made, for example in a missing or read-only directory.
  explicit AtomicFileSink(std::string path, FinishCalls calls = system_finish_calls());
  ~AtomicFileSink() override;
  AtomicFileSink(const AtomicFileSink&) = delete;
  AtomicFileSink& operator=(const AtomicFileSink&) = delete;

  void write(const char* bytes, std::size_t size) override;
  // Writes the file to the disk and moves it into place; throws FatalError
  // (Failure::write) when it cannot, leaving `path` as it was.
  void commit();

 private:
  std::string path_;
  std::string temporary_;
  std::string stream_name_;
  FinishCalls calls_;
  int fd_ = -1;
  std::unique_ptr<FdSink> sink_;  // writes to fd_, which this object closes
};

// Writes each ISO 8859-1 byte as its UTF-8 character.
class Utf8Sink : public ByteSink {
 public:
  explicit Utf8Sink(ByteSink& sink) : sink_(sink) {}
  void write(const char* bytes, std::size_t size) override;

 private:
  ByteSink& sink_;
  std::string converted_;
};

class NullSink : public ByteSink {
 public:
  void write(const char* /*bytes*/, std::size_t /*size*/) override {}
};

}  // namespace record_io
