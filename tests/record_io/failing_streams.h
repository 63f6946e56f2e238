// Streams that fail where the system cannot be made to fail on demand: a
// read error in the middle of a file, a file that cannot be opened for a
// reason the disk will not give to the test's user.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "record_io/fatal_error.h"
#include "record_io/streams.h"

namespace record_io_test {

// Gives the first `good` bytes of `bytes`, then fails as FdSource fails.
class SourceFailingAfter : public record_io::ByteSource {
 public:
  SourceFailingAfter(std::string bytes, std::size_t good, std::string stream, std::string reason)
      : bytes_(std::move(bytes)),
        good_(std::min(good, bytes_.size())),
        stream_(std::move(stream)),
        reason_(std::move(reason)) {}

  std::size_t read(char* buffer, std::size_t size) override {
    if (position_ == good_) throw record_io::FatalError::read(stream_, reason_);
    const std::size_t count = std::min(size, good_ - position_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
  }
  void rewind() override { position_ = 0; }

 private:
  std::string bytes_;
  std::size_t good_;
  std::size_t position_ = 0;
  std::string stream_;
  std::string reason_;
};

// Files in memory, some of which fail: when opened, or when read past a
// given byte.
class FailingFileSystem : public record_io::FileSystem {
 public:
  void add(const std::string& name, std::string bytes) { files_.add(name, std::move(bytes)); }
  // Reading `name` fails with `reason` after its first `good` bytes.
  void fail_read(const std::string& name, std::string bytes, std::size_t good, std::string reason) {
    broken_reads_[name] = {std::move(bytes), good, std::move(reason)};
  }
  // Opening `name` fails with `reason`.
  void refuse(const std::string& name, std::string reason) { refused_[name] = std::move(reason); }

  std::unique_ptr<record_io::ByteSource> open(const std::string& name) override {
    if (const auto found = refused_.find(name); found != refused_.end()) {
      throw record_io::FatalError::open(record_io::file_stream_name(name), found->second);
    }
    if (const auto found = broken_reads_.find(name); found != broken_reads_.end()) {
      const BrokenRead& broken = found->second;
      return std::make_unique<SourceFailingAfter>(broken.bytes, broken.good,
                                                  record_io::file_stream_name(name), broken.reason);
    }
    return files_.open(name);
  }

 private:
  struct BrokenRead {
    std::string bytes;
    std::size_t good;
    std::string reason;
  };
  record_io::MemoryFileSystem files_;
  std::map<std::string, BrokenRead> broken_reads_;
  std::map<std::string, std::string> refused_;
};

}  // namespace record_io_test
