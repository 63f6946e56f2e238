// Byte streams behind the record machinery.
//
// Standard input, standard output and named files sit behind these small
// interfaces so that a whole run can be driven from memory by tests and
// fuzzers with the same code paths as the real process.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace record_io {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `size` bytes into `buffer`; returns 0 only at end of input.
  // Throws FatalError (Failure::read) on a read failure.
  virtual std::size_t read(char* buffer, std::size_t size) = 0;
  // How many bytes the source expects to give from here on, as a hint for
  // the size of the first read; 0 when it cannot tell.
  virtual std::size_t size_hint() const { return 0; }
  // Starts the source over from its first byte. Throws FatalError
  // (Failure::rewind) when it cannot, as a pipe cannot.
  virtual void rewind() = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all `size` bytes or throws FatalError (Failure::write).
  virtual void write(const char* bytes, std::size_t size) = 0;
};

// A file descriptor the process already has (0, 1, 2) or one it opened.
class FdSource : public ByteSource {
 public:
  FdSource(int fd, std::string stream_name, bool owns_fd = false);
  ~FdSource() override;
  FdSource(const FdSource&) = delete;
  FdSource& operator=(const FdSource&) = delete;
  std::size_t read(char* buffer, std::size_t size) override;
  // What is left of a regular file; 0 for a pipe, a terminal or a device.
  std::size_t size_hint() const override;
  void rewind() override;

 private:
  int fd_;
  std::string stream_name_;
  bool owns_fd_;
};

class FdSink : public ByteSink {
 public:
  FdSink(int fd, std::string stream_name);
  void write(const char* bytes, std::size_t size) override;

 private:
  int fd_;
  std::string stream_name_;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t read(char* buffer, std::size_t size) override;
  void rewind() override { position_ = 0; }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

class StringSink : public ByteSink {
 public:
  // A limit makes the sink refuse writes past that many bytes, as a full
  // device would.
  explicit StringSink(std::size_t limit = static_cast<std::size_t>(-1)) : limit_(limit) {}
  void write(const char* bytes, std::size_t size) override;
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  std::size_t limit_;
};

// Where named files come from.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens an existing readable file for reading; throws FatalError
  // (Failure::open) naming the file when it does not exist, is not a
  // directory or cannot be read. Never creates anything.
  virtual std::unique_ptr<ByteSource> open(const std::string& name) = 0;
};

class DiskFileSystem : public FileSystem {
 public:
  std::unique_ptr<ByteSource> open(const std::string& name) override;
};

class MemoryFileSystem : public FileSystem {
 public:
  void add(std::string name, std::string bytes) { files_[std::move(name)] = std::move(bytes); }
  std::unique_ptr<ByteSource> open(const std::string& name) override;

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace record_io
