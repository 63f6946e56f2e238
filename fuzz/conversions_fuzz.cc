// Every input conversion on arbitrary field text, and every output
// conversion of the value read back, at widths and digits from the input.
#include <array>
#include <cstdint>
#include <string_view>

#include "record_io/number_format.h"
#include "record_io/number_parse.h"

using namespace record_io;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int width = 1 + data[0] % 40;
  const int digits = data[1] % 24;
  const std::string_view field(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::array<char, 40> out{};
  const std::span<char> cell(out.data(), static_cast<std::size_t>(width));
  if (const auto integer = parse_integer(field)) format_integer(*integer, cell);
  if (const auto real = parse_real(field, digits)) {
    format_fixed(*real, digits, cell);
    format_exponent(*real, digits, cell);
  }
  return 0;
}
