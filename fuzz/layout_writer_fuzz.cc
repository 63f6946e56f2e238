// Compiles arbitrary layout text and applies it, for writing and for
// reading, to a fixed mix of values; the sink refuses output past 1 MiB.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "record_io/record_reader.h"
#include "record_io/record_writer.h"

using namespace record_io;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // First byte: how many values; then a double's bytes; the rest is the layout.
  const int count = data[0] % 12;
  double real = 0.0;
  if (size >= 9) std::memcpy(&real, data + 1, sizeof real);
  const std::string_view text(reinterpret_cast<const char*>(data) + std::min<std::size_t>(size, 9),
                              size - std::min<std::size_t>(size, 9));
  try {
    const Layout layout = compile_layout(text);
    std::vector<Value> values;
    std::vector<Target> targets;
    std::int32_t integer = 0;
    std::memcpy(&integer, &real, sizeof integer);
    double read_real = 0.0;
    bool logical = false;
    std::array<char, 7> chars{};
    const std::string_view word = "abc";
    // Values in the order of the layout's data descriptors, so that each
    // descriptor gets a value of its own kind (G, which takes any, the
    // kind the double's last bits choose).
    for (const Item& item : layout.items()) {
      if (static_cast<int>(values.size()) >= count) break;
      ItemKind kind = item.kind;
      if (kind == ItemKind::general_field) {
        static constexpr ItemKind kAny[] = {ItemKind::text_field, ItemKind::integer_field,
                                            ItemKind::logical_field, ItemKind::fixed_field};
        kind = kAny[static_cast<std::uint32_t>(integer) % 4];
      }
      switch (kind) {
        case ItemKind::text_field:
          values.emplace_back(word);
          targets.emplace_back(chars);
          break;
        case ItemKind::integer_field:
        case ItemKind::binary_field:
        case ItemKind::octal_field:
        case ItemKind::hex_field:
          values.emplace_back(integer);
          targets.emplace_back(integer);
          break;
        case ItemKind::logical_field:
          values.emplace_back(integer % 2 != 0);
          targets.emplace_back(logical);
          break;
        case ItemKind::fixed_field:
        case ItemKind::exponent_field:
        case ItemKind::e_field:
        case ItemKind::scientific_field:
        case ItemKind::engineering_field:
          values.emplace_back(real);
          targets.emplace_back(read_real);
          break;
        default:
          break;
      }
    }
    StringSink sink(1 << 20);
    RecordWriter out(sink);
    try {
      write_records(out, layout, values);
      out.flush();
    } catch (const FatalError&) {
    }
    std::array<char, 20> memory{};
    try {
      write_in_memory(memory, layout, values);
    } catch (const FatalError&) {
    }
    RecordSource in(std::make_unique<MemorySource>(sink.bytes()), "standard input");
    try {
      read_records(in, layout, targets, EndOfInput::allowed);
    } catch (const FatalError&) {
    }
  } catch (const FatalError&) {
  }
  return 0;
}
