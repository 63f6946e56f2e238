// The typed values a write operation lays out and the variables a read
// operation fills, in the order the layout consumes them. Items are of
// four kinds: integer, real, logical and character.
//
//   write_records(out, layout, {12, 3.5, true, "NAME    "})
//   std::int32_t n; double x; bool flag; std::array<char, 8> name;
//   read_records(in, layout, {n, x, flag, name})
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace record_io {

// The kinds of item a layout's data descriptors take.
enum class ItemType : std::uint8_t { integer, real, logical, text };

// "an integer", "a real", "a logical", "a character": how diagnostics name
// the kind of a value or variable.
std::string_view item_type_name(ItemType type);

// A value to write: a 32-bit integer, a double, a logical, or a
// fixed-length byte string whose trailing blanks are part of it.
class Value {
 public:
  using Kind = ItemType;

  Value(std::int32_t v)
      : kind_(Kind::integer), integer_(v) {}        // NOLINT(google-explicit-constructor)
  Value(double v) : kind_(Kind::real), real_(v) {}  // NOLINT(google-explicit-constructor)
  // Only a bool itself: a pointer or a number never becomes a logical.
  template <std::same_as<bool> Bool>
  Value(Bool v) : kind_(Kind::logical), logical_(v) {}        // NOLINT(google-explicit-constructor)
  Value(std::string_view v) : kind_(Kind::text), text_(v) {}  // NOLINT(google-explicit-constructor)
  Value(const char* v) : kind_(Kind::text), text_(v) {}       // NOLINT(google-explicit-constructor)
  template <std::size_t N>
  Value(const std::array<char, N>& v)  // NOLINT(google-explicit-constructor)
      : kind_(Kind::text), text_(v.data(), N) {}

  Kind kind() const { return kind_; }
  std::int32_t integer() const { return integer_; }
  double real() const { return real_; }
  bool logical() const { return logical_; }
  std::string_view text() const { return text_; }

 private:
  Kind kind_;
  bool logical_ = false;
  std::int32_t integer_ = 0;
  double real_ = 0.0;
  std::string_view text_;
};

// A variable to read into: a 32-bit integer, a double, a logical, or a
// fixed-length byte string of L bytes.
class Target {
 public:
  using Kind = ItemType;

  Target(std::int32_t& v)
      : kind_(Kind::integer), integer_(&v) {}                 // NOLINT(google-explicit-constructor)
  Target(double& v) : kind_(Kind::real), real_(&v) {}         // NOLINT(google-explicit-constructor)
  Target(bool& v) : kind_(Kind::logical), logical_(&v) {}     // NOLINT(google-explicit-constructor)
  Target(std::span<char> v) : kind_(Kind::text), text_(v) {}  // NOLINT(google-explicit-constructor)
  template <std::size_t N>
  Target(std::array<char, N>& v)  // NOLINT(google-explicit-constructor)
      : kind_(Kind::text), text_(v.data(), N) {}

  Kind kind() const { return kind_; }
  std::int32_t& integer() const { return *integer_; }
  double& real() const { return *real_; }
  bool& logical() const { return *logical_; }
  std::span<char> text() const { return text_; }

 private:
  Kind kind_;
  std::int32_t* integer_ = nullptr;
  double* real_ = nullptr;
  bool* logical_ = nullptr;
  std::span<char> text_;
};

}  // namespace record_io
