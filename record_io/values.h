// The typed values a write operation lays out and the variables a read
// operation fills, in the order the layout consumes them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace record_io {

// A value to write: a 32-bit integer, a double, or a fixed-length byte
// string whose trailing blanks are part of it.
class Value {
 public:
  enum class Kind : std::uint8_t { integer, real, text };

  Value(std::int32_t v) : kind_(Kind::integer), integer_(v) {}  // NOLINT(google-explicit-constructor)
  Value(double v) : kind_(Kind::real), real_(v) {}              // NOLINT(google-explicit-constructor)
  Value(std::string_view v) : kind_(Kind::text), text_(v) {}    // NOLINT(google-explicit-constructor)
  Value(const char* v) : kind_(Kind::text), text_(v) {}         // NOLINT(google-explicit-constructor)
  template <std::size_t N>
  Value(const std::array<char, N>& v)  // NOLINT(google-explicit-constructor)
      : kind_(Kind::text), text_(v.data(), N) {}

  Kind kind() const { return kind_; }
  std::int32_t integer() const { return integer_; }
  double real() const { return real_; }
  std::string_view text() const { return text_; }

 private:
  Kind kind_;
  std::int32_t integer_ = 0;
  double real_ = 0.0;
  std::string_view text_;
};

// A variable to read into: a 32-bit integer, a double, or a fixed-length
// byte string of L bytes.
class Target {
 public:
  enum class Kind : std::uint8_t { integer, real, text };

  Target(std::int32_t& v) : kind_(Kind::integer), integer_(&v) {}  // NOLINT(google-explicit-constructor)
  Target(double& v) : kind_(Kind::real), real_(&v) {}              // NOLINT(google-explicit-constructor)
  Target(std::span<char> v) : kind_(Kind::text), text_(v) {}       // NOLINT(google-explicit-constructor)
  template <std::size_t N>
  Target(std::array<char, N>& v)  // NOLINT(google-explicit-constructor)
      : kind_(Kind::text), text_(v.data(), N) {}

  Kind kind() const { return kind_; }
  std::int32_t& integer() const { return *integer_; }
  double& real() const { return *real_; }
  std::span<char> text() const { return text_; }

 private:
  Kind kind_;
  std::int32_t* integer_ = nullptr;
  double* real_ = nullptr;
  std::span<char> text_;
};

}  // namespace record_io
