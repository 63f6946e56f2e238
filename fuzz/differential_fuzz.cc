// Differential checks of the record machinery's fast paths against its
// general ones. The first byte chooses the comparison:
//   even: a prepared write against write_in_memory of the same cell layout
//   odd:  reserved for the reads done in place
// Any difference in the bytes written, in the kind of error or in its
// diagnostic aborts.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "record_io/prepared_write.h"
#include "record_io/record_writer.h"
#include "record_io/values.h"

using namespace record_io;

namespace {

// Hands out the fuzz bytes one by one; zeros once they run out.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  template <typename T>
  T next_of() {
    std::uint8_t raw[sizeof(T)] = {};
    for (std::uint8_t& byte : raw) byte = next();
    T value;
    std::memcpy(&value, raw, sizeof value);
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A literal of up to three printable characters, quotes doubled.
std::string literal(Bytes& bytes) {
  const int length = bytes.next() % 4;
  std::string text = "'";
  for (int i = 0; i < length; ++i) {
    const char c = static_cast<char>(' ' + bytes.next() % 95);
    text += c;
    if (c == '\'') text += c;
  }
  return text + "'";
}

// The result of a write: its error, or nullopt.
struct Outcome {
  std::optional<Failure> kind;
  std::string diagnostic;
};

template <typename Write>
Outcome outcome_of(Write write) {
  try {
    write();
  } catch (const FatalError& error) {
    return {error.kind(), error.diagnostic("fuzz")};
  }
  return {};
}

void compare_prepared_write(Bytes& bytes) {
  // The layout: literals?, one of I, F, D, literals?.
  const std::uint8_t shape = bytes.next();
  const char descriptor = "IFD"[shape % 3];
  std::string text = "(";
  for (int i = 0; i < (shape >> 2) % 3; ++i) text += literal(bytes) + ",";
  text += descriptor + std::to_string(1 + bytes.next_of<std::uint16_t>() % 400);
  if (descriptor != 'I') text += "." + std::to_string(bytes.next() % 40);
  for (int i = 0; i < (shape >> 4) % 3; ++i) text += "," + literal(bytes);
  text += ")";
  const Layout layout = compile_layout(text);
  const PreparedWrite prepared(layout);

  // The value: mostly of the descriptor's kind, now and then another.
  const std::uint8_t choice = bytes.next();
  const auto bits = bytes.next_of<std::uint64_t>();
  double real = 0.0;
  std::memcpy(&real, &bits, sizeof real);
  const auto integer = static_cast<std::int32_t>(bits);
  const bool integer_field = descriptor == 'I';
  std::optional<Value> value;
  if (choice % 16 == 0) {
    value.emplace(std::string_view("text"));
  } else if (choice % 16 == 1) {
    value = integer_field ? Value(real) : Value(integer);
  } else {
    value = integer_field ? Value(integer) : Value(real);
  }

  // The buffer: the record's length, a few columns more, or fewer.
  const long slack = bytes.next() % 12 - 4;
  const auto length =
      static_cast<std::size_t>(std::max(0L, static_cast<long>(prepared.record_length()) + slack));
  std::string general(length, '?');
  std::string fast(length, '?');
  const Outcome expected = outcome_of([&] { write_in_memory(general, layout, {*value}); });
  const Outcome actual = outcome_of([&] { prepared.write(fast, *value); });
  if (expected.kind != actual.kind || expected.diagnostic != actual.diagnostic || general != fast) {
    std::fprintf(stderr, "layout %s\n  general:  \"%s\" %s\n  prepared: \"%s\" %s\n", text.c_str(),
                 general.c_str(), expected.diagnostic.c_str(), fast.c_str(),
                 actual.diagnostic.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  Bytes bytes(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    compare_prepared_write(bytes);
    return 0;
  }
  // Mode 1: a read done in place against the general reader of the same
  // layout and record belongs here.
  return 0;
}
