// A byte source that hands its bytes over in pieces of 1 to `longest`
// bytes, as a pipe may: records must not depend on how they arrive.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "record_io/streams.h"

namespace record_io_test {

class DribbleSource : public record_io::ByteSource {
 public:
  DribbleSource(std::string bytes, std::size_t longest, std::uint32_t seed)
      : bytes_(std::move(bytes)), longest_(longest), random_(seed) {}
  std::size_t read(char* buffer, std::size_t size) override {
    const std::size_t count =
        std::min({size, bytes_.size() - position_,
                  std::uniform_int_distribution<std::size_t>(1, longest_)(random_)});
    std::copy_n(bytes_.data() + position_, count, buffer);
    position_ += count;
    return count;
  }
  void rewind() override { position_ = 0; }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
  std::size_t longest_;
  std::mt19937 random_;
};

}  // namespace record_io_test
