// Differential checks of the record machinery's fast paths against its
// general ones. The first byte chooses the comparison:
//   0 mod 4: a prepared write against write_in_memory of the same cell
//            layout of I, F or D
//   2 mod 4: the same with any numeric descriptor (I.m, B, O, Z, F, D, E,
//            ES, EN, G, with or without Ee), edit modes before it (kP,
//            SP, SS, a rounding mode) and a rounding given to the write
//   odd:     fields read in place against the copying read of the same
//            layout and record, from a source and from memory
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
#include <vector>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "record_io/prepared_write.h"
#include "record_io/record_reader.h"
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

// A numeric descriptor of the newer notation with its width, .d or .m
// and Ee; `integer` tells whether it takes an integer.
std::string numeric_descriptor(Bytes& bytes, bool& integer) {
  static const char* const kNames[] = {"I", "B", "O", "Z", "F", "D", "E", "ES", "EN", "G"};
  const std::uint8_t choice = bytes.next();
  const std::string name = kNames[choice % 10];
  integer = choice % 10 < 4;
  const int width = 1 + bytes.next_of<std::uint16_t>() % 120;
  std::string text = name + std::to_string(width);
  if (integer) {
    if (choice & 0x80) text += "." + std::to_string(bytes.next() % (width + 1));
  } else {
    text += "." + std::to_string(bytes.next() % 40);
    if ((choice & 0x40) && name != "F" && name != "D") {
      text += "E" + std::to_string(1 + bytes.next() % 4);
    }
  }
  return text;
}

// Edit modes before a field: a scale factor, a sign mode, a rounding mode.
std::string edit_modes(Bytes& bytes) {
  const std::uint8_t which = bytes.next();
  std::string text;
  if (which & 1) text += std::to_string(static_cast<int>(bytes.next() % 9) - 4) + "P,";
  if (which & 2) text += (which & 4) ? "SP," : "SS,";
  if (which & 8) text += std::string("R") + "NCUDZ"[bytes.next() % 5] + ",";
  return text;
}

void compare_prepared_write(Bytes& bytes, bool newer) {
  // The layout: literals?, one of I, F, D (or, newer, modes and any
  // numeric descriptor), literals?.
  const std::uint8_t shape = bytes.next();
  char descriptor = "IFD"[shape % 3];
  std::string text = "(";
  for (int i = 0; i < (shape >> 2) % 3; ++i) text += literal(bytes) + ",";
  bool integer_field = descriptor == 'I';
  Rounding rounding = Rounding::nearest_even;
  if (newer) {
    text += edit_modes(bytes);
    text += numeric_descriptor(bytes, integer_field);
    rounding = static_cast<Rounding>(bytes.next() % 5);
  } else {
    text += descriptor + std::to_string(1 + bytes.next_of<std::uint16_t>() % 400);
    if (descriptor != 'I') text += "." + std::to_string(bytes.next() % 40);
  }
  for (int i = 0; i < (shape >> 4) % 3; ++i) text += "," + literal(bytes);
  text += ")";
  const Layout layout = compile_layout(text);
  const PreparedWrite prepared(layout, rounding);

  // The value: mostly of the descriptor's kind, now and then another.
  const std::uint8_t choice = bytes.next();
  const auto bits = bytes.next_of<std::uint64_t>();
  double real = 0.0;
  std::memcpy(&real, &bits, sizeof real);
  const auto integer = static_cast<std::int32_t>(bits);
  std::optional<Value> value;
  if (choice % 16 == 0) {
    value.emplace(std::string_view("text"));
  } else if (choice % 16 == 2 && newer) {
    value.emplace(true);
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
  const Outcome expected =
      outcome_of([&] { write_in_memory(general, layout, {*value}, rounding); });
  const Outcome actual = outcome_of([&] { prepared.write(fast, *value); });
  if (expected.kind != actual.kind || expected.diagnostic != actual.diagnostic || general != fast) {
    std::fprintf(stderr, "layout %s\n  general:  \"%s\" %s\n  prepared: \"%s\" %s\n", text.c_str(),
                 general.c_str(), expected.diagnostic.c_str(), fast.c_str(),
                 actual.diagnostic.c_str());
    std::abort();
  }
}

// One field of a read: what its descriptor is and what variable it gets.
struct ReadField {
  char descriptor;     // A, I, F or D
  char variable;       // 't' text, 'i' integer, 'r' real
  std::size_t length;  // of a text variable
};

struct ReadLayout {
  std::string text;
  std::vector<ReadField> fields;  // in processing order, repeats expanded
  bool in_one_record = true;      // no slash, no group
};

// Up to six items: data descriptors (with a repeat now and then),
// literals, nX and Tn; rarely a slash or a group, which a read in place
// refuses.
ReadLayout read_layout(Bytes& bytes) {
  ReadLayout layout;
  layout.text = "(";
  const int items = 1 + bytes.next() % 6;
  for (int i = 0; i < items; ++i) {
    if (i > 0) layout.text += ",";
    const std::uint8_t kind = bytes.next();
    switch (kind % 16) {
      case 0:
        layout.text += literal(bytes);
        continue;
      case 1:
        layout.text += std::to_string(1 + bytes.next() % 20) + "X";
        continue;
      case 2:
        layout.text += "T" + std::to_string(1 + bytes.next() % 90);
        continue;
      case 3:
        if (kind & 0x80) {
          layout.text += "/";
          layout.in_one_record = false;
          continue;
        }
        break;
      default:
        break;
    }
    const char descriptor = "AAIFD"[bytes.next() % 5];
    const int repeat = kind % 8 == 7 ? 1 + bytes.next() % 3 : 1;
    const int width = 1 + bytes.next() % 40;
    std::string item = std::string(1, descriptor) + std::to_string(width);
    if (descriptor == 'F' || descriptor == 'D') item += "." + std::to_string(bytes.next() % 12);
    if (kind % 32 == 31) {
      item = "2(" + item + ")";
      layout.in_one_record = false;
    } else if (repeat > 1) {
      item = std::to_string(repeat) + item;
    }
    layout.text += item;
    for (int r = 0; r < repeat; ++r) {
      // Mostly the variable the descriptor reads; now and then a numeric
      // one it cannot read. (A field taken in place as text has no
      // variable kind to refuse, so text goes to A fields only.)
      const std::uint8_t choice = bytes.next();
      char variable = descriptor == 'A' ? 't' : descriptor == 'I' ? 'i' : 'r';
      if (choice % 16 == 0) variable = "ir"[choice / 16 % 2];
      layout.fields.push_back({descriptor, variable, static_cast<std::size_t>(1 + choice % 50)});
    }
  }
  layout.text += ")";
  return layout;
}

// The variables of one read, and what reading them gave.
struct ReadValues {
  std::vector<std::string> texts;
  std::vector<std::int32_t> integers;
  std::vector<double> reals;
  Outcome outcome;

  explicit ReadValues(const std::vector<ReadField>& fields)
      : integers(fields.size(), -1), reals(fields.size(), -1.0) {
    for (const ReadField& field : fields) texts.emplace_back(field.length, '?');
  }
  std::vector<Target> targets(const std::vector<ReadField>& fields) {
    std::vector<Target> list;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      switch (fields[i].variable) {
        case 't':
          list.emplace_back(std::span<char>(texts[i]));
          break;
        case 'i':
          list.emplace_back(integers[i]);
          break;
        default:
          list.emplace_back(reals[i]);
          break;
      }
    }
    return list;
  }
  bool operator==(const ReadValues& other) const {
    return texts == other.texts && integers == other.integers &&
           std::memcmp(reals.data(), other.reals.data(), reals.size() * sizeof(double)) == 0 &&
           outcome.kind == other.outcome.kind && outcome.diagnostic == other.outcome.diagnostic;
  }
};

[[noreturn]] void report_read(const std::string& layout, const std::string& record,
                              const char* what, const ReadValues& expected,
                              const ReadValues& actual) {
  std::fprintf(stderr, "layout %s, record \"%s\": %s differ\n  copying: %s\n  other:   %s\n",
               layout.c_str(), record.c_str(), what, expected.outcome.diagnostic.c_str(),
               actual.outcome.diagnostic.c_str());
  std::abort();
}

void compare_reads(Bytes& bytes) {
  const ReadLayout read = read_layout(bytes);
  std::optional<Layout> layout;
  try {
    layout = compile_layout(read.text);
  } catch (const FatalError&) {
    return;  // a literal the generator made unreadable; the layout target covers this
  }
  // Lines before the record put it at another place of the source's buffer.
  const int lines_before = bytes.next() % 4;
  std::string record;
  for (int length = bytes.next() % 100; length > 0; --length) {
    const char c = static_cast<char>(bytes.next());
    record += c == '\n' || c == '\r' ? ' ' : c;
  }
  std::string text;
  for (int i = 0; i < lines_before; ++i) text += std::string(i * 37, 'x') + "\n";
  text += record + "\nnext record\n";

  std::optional<InPlaceFields> in_place_fields;
  const Outcome prepared = outcome_of([&] { in_place_fields.emplace(*layout); });
  const bool has_data = !read.fields.empty();
  if (prepared.kind.has_value() != (!read.in_one_record || !has_data)) {
    std::fprintf(stderr, "layout %s: read in place %s\n", read.text.c_str(),
                 prepared.kind ? "refused" : "accepted");
    std::abort();
  }
  if (!in_place_fields) return;

  // The copying read from a source, then from memory.
  ReadValues copying(read.fields);
  {
    RecordSource in(std::make_unique<MemorySource>(text), "standard input");
    for (int i = 0; i < lines_before; ++i) in.next_record();
    const std::vector<Target> targets = copying.targets(read.fields);
    copying.outcome = outcome_of([&] { read_records(in, *layout, targets); });
  }
  ReadValues from_memory(read.fields);
  {
    const std::vector<Target> targets = from_memory.targets(read.fields);
    from_memory.outcome = outcome_of([&] { read_in_memory(record, *layout, targets); });
  }
  // In place: field by field, up to the first error. A source's stream
  // name in its errors, as the copying read from the same source gives.
  ReadValues in_place(read.fields);
  {
    RecordSource in(std::make_unique<MemorySource>(text), "standard input");
    for (int i = 0; i < lines_before; ++i) in.next_record();
    in_place.outcome = outcome_of([&] {
      read_in_place(in);
      for (std::size_t i = 0; i < read.fields.size(); ++i) {
        switch (read.fields[i].variable) {
          case 't':
            in_place_fields->text(in, i).copy_to(in_place.texts[i]);
            break;
          case 'i':
            in_place.integers[i] = in_place_fields->integer(in, i);
            break;
          default:
            in_place.reals[i] = in_place_fields->real(in, i);
            break;
        }
      }
    });
  }
  if (!(copying == in_place)) report_read(read.text, record, "in place", copying, in_place);
  // From memory the stream is named "internal record" and there is no
  // record number: the values and the kind of error must agree.
  from_memory.outcome.diagnostic = copying.outcome.diagnostic;
  if (!(copying == from_memory))
    report_read(read.text, record, "from memory", copying, from_memory);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  Bytes bytes(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    compare_prepared_write(bytes, data[0] % 4 == 2);
    return 0;
  }
  compare_reads(bytes);
  return 0;
}
