// List-directed input on arbitrary standard input: read after read into a
// mix of variables that the first byte chooses, then the same input value
// by value through the scanner.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "record_io/fatal_error.h"
#include "record_io/list_reader.h"
#include "record_io/list_scanner.h"

using namespace record_io;

namespace {

// Each two-bit field of `kinds`, lowest bits first, picks the target for one of four items; for
// example, kinds 0x1B (binary 00 01 10 11) gives one-byte text, text, real, integer for items 0 to
// 3.
void read_all(const std::string& input, std::uint8_t kinds) {
  RecordSource in(std::make_unique<MemorySource>(input), "standard input");
  std::array<std::int32_t, 4> integers{};
  std::array<double, 4> reals{};
  std::array<std::array<char, 5>, 4> texts{};
  std::vector<Target> targets;
  // Two bits an item: integer, real, text or (for 3) a one-byte text.
  std::array<char, 1> byte{};
  for (int i = 0; i < 4; ++i) {
    switch ((kinds >> (2 * i)) & 3) {
      case 0:
        targets.emplace_back(integers[static_cast<std::size_t>(i)]);
        break;
      case 1:
        targets.emplace_back(reals[static_cast<std::size_t>(i)]);
        break;
      case 2:
        targets.emplace_back(texts[static_cast<std::size_t>(i)]);
        break;
      default:
        // Every item whose field is 3 gets the same one-byte `byte` array.
        targets.emplace_back(byte);
        break;
    }
  }
  try {
    // Reads repeat while each returns done, so every record passes through the same targets until
    // another result or a FatalError ends the loop.
    while (read_list(in, targets, EndOfInput::allowed) == ReadResult::done) {
    }
  } catch (const FatalError& error) {
    // A fatal error on bad input is expected; the only check is that the field it reports fits in
    // kQuotedTextLength, and abort marks the input otherwise.
    if (error.field().size() > kQuotedTextLength) std::abort();
  }
}

void scan_all(const std::string& input) {
  RecordSource in(std::make_unique<MemorySource>(input), "standard input");
  ListScanner scanner(in);
  try {
    if (!scanner.start(EndOfInput::allowed)) return;
    for (;;) {
      const ListValue value = scanner.next(EndOfInput::allowed);
      // Every value, whatever its form, must keep its written text within kQuotedTextLength and
      // its repeat count within 1 to kMaxListRepeat.
      if (value.written.size() > kQuotedTextLength) std::abort();
      if (value.repeat < 1 || value.repeat > kMaxListRepeat) std::abort();
      if (value.form == ListValue::Form::slash || value.form == ListValue::Form::end_of_input) {
        return;
      }
      // Unquoted constants go through all three converters, which must not crash; their results
      // are dropped, and a FatalError from any of them ends the scan.
      if (value.form == ListValue::Form::constant && !value.quoted) {
        list_integer(value.text);
        list_real(value.text);
        list_logical(value.text);
      }
    }
  } catch (const FatalError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Byte 0 is the kind selector, and the remaining size - 1 bytes are the text.
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  read_all(input, data[0]);
  scan_all(input);
  return 0;
}
