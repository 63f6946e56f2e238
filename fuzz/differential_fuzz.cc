// Differential checks of the record machinery's fast paths against its
// general ones. The first byte chooses the comparison:
//   0 mod 4: a prepared write against write_in_memory of the same cell
//            layout of I, F or D
//   2 mod 4: the same with any numeric descriptor (I.m, B, O, Z, F, D, E,
//            ES, EN, G, with or without Ee), edit modes before and after
//            it (kP, S, SP, SS, BN, BZ, RN..RZ) and a rounding given to
//            the write; now and then a layout a prepared write does not
//            cover (F0.d, I0, a second field, L, A, X, T, TL, TR, colon,
//            slash, group, repeat count), which it must refuse
//   odd:     fields read in place against the copying read of the same
//            layout and record, from a source and from memory
// Any difference in the bytes written, in the kind of error or in its
// diagnostic aborts.
#include <algorithm>
#include <cmath>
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
// and Ee; `integer` tells whether it takes an integer. Now and then I, B,
// O, Z or F get width 0 (as few columns as the value needs), which a
// prepared write does not cover.
std::string numeric_descriptor(Bytes& bytes, bool& integer, bool& covered) {
  static const char* const kNames[] = {"I", "B", "O", "Z", "F", "D", "E", "ES", "EN", "G"};
  const std::uint8_t choice = bytes.next();
  const std::string name = kNames[choice % 10];
  integer = choice % 10 < 4;
  const auto raw_width = bytes.next_of<std::uint16_t>();
  int width = 1 + raw_width % 120;
  if ((raw_width & 0x8000) && (integer || name == "F")) {
    width = 0;
    covered = false;
  }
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

// Edit modes, each followed by a comma: a sign mode (S, SP, SS), a blank
// mode (BN, BZ), a rounding mode, a scale factor last. Before a field the
// scale factor may run into the descriptor, as in 1PE12.4.
std::string edit_modes(Bytes& bytes, bool before_field) {
  const std::uint8_t which = bytes.next();
  std::string text;
  if (which & 2) text += (which & 4) ? "SP," : "SS,";
  if ((which & 0x16) == 0x10) text += "S,";
  if (which & 0x20) text += (which & 0x40) ? "BZ," : "BN,";
  if (which & 8) text += std::string("R") + "NCUDZ"[bytes.next() % 5] + ",";
  if (which & 1) {
    text += std::to_string(static_cast<int>(bytes.next() % 9) - 4) + "P";
    if (!before_field || !(which & 0x80)) text += ",";
  }
  return text;
}

// Something a prepared write does not cover, put before or after its
// field, or around it (a group, a repeat count).
void add_uncovered(Bytes& bytes, std::string& before, std::string& field, std::string& after) {
  static const char* const kItems[] = {"L5", "A3", "F6.2", "3X", "T5", "TL1", "TR2", ":", "/"};
  const std::uint8_t choice = bytes.next();
  switch (choice % 11) {
    case 9:
      field = "(" + field + ")";
      return;
    case 10:
      field = "2" + field;
      return;
    default:
      (choice & 0x80 ? before : after) +=
          std::string(choice & 0x80 ? "" : ",") + kItems[choice % 11] + (choice & 0x80 ? "," : "");
      return;
  }
}

// A real that the rounding modes and G's switch points care about: a
// multiple of 2^-k (its ties exact) or a decimal fraction n / 10^k.
double decimal_like(std::uint64_t bits) {
  const double n = static_cast<double>(static_cast<std::int32_t>(bits) % 200001);
  const int k = static_cast<int>((bits >> 40) % 16);
  return (bits >> 48) & 1 ? std::ldexp(n, -k) : n / std::pow(10.0, k % 10);
}

// The layout of a cell: literals, one field (I, F, D; or, newer, any
// numeric descriptor with edit modes before and after it), literals.
struct Cell {
  std::string text;
  bool integer_field = false;
  bool covered = true;  // whether a prepared write takes it
  Rounding rounding = Rounding::nearest_even;
};

Cell cell_layout(Bytes& bytes, bool newer) {
  Cell cell;
  const std::uint8_t shape = bytes.next();
  const char descriptor = "IFD"[shape % 3];
  std::string before = "(";
  for (int i = 0; i < (shape >> 2) % 3; ++i) before += literal(bytes) + ",";
  std::string field;
  std::string after;
  if (newer) {
    before += edit_modes(bytes, true);
    field = numeric_descriptor(bytes, cell.integer_field, cell.covered);
    cell.rounding = static_cast<Rounding>(bytes.next() % 5);
    if (shape % 4 == 3) {
      std::string modes = edit_modes(bytes, false);
      if (!modes.empty()) after += "," + modes.substr(0, modes.size() - 1);
    }
    if (shape >> 6 == 3) {
      add_uncovered(bytes, before, field, after);
      cell.covered = false;
    }
  } else {
    cell.integer_field = descriptor == 'I';
    field = descriptor + std::to_string(1 + bytes.next_of<std::uint16_t>() % 400);
    if (descriptor != 'I') field += "." + std::to_string(bytes.next() % 40);
  }
  for (int i = 0; i < (shape >> 4) % 3; ++i) after += "," + literal(bytes);
  cell.text = before + field + after + ")";
  return cell;
}

void compare_prepared_write(Bytes& bytes, bool newer) {
  const Cell cell = cell_layout(bytes, newer);
  const Layout layout = compile_layout(cell.text);
  std::optional<PreparedWrite> prepared;
  const Outcome preparing = outcome_of([&] { prepared.emplace(layout, cell.rounding); });
  if (preparing.kind.has_value() == cell.covered ||
      (preparing.kind && *preparing.kind != Failure::layout)) {
    std::fprintf(stderr, "layout %s: prepared write %s\n", cell.text.c_str(),
                 preparing.kind ? preparing.diagnostic.c_str() : "accepted");
    std::abort();
  }
  if (!prepared) return;

  // The value: mostly of the descriptor's kind, now and then another.
  const std::uint8_t choice = bytes.next();
  const auto bits = bytes.next_of<std::uint64_t>();
  double real = 0.0;
  std::memcpy(&real, &bits, sizeof real);
  if (choice % 16 == 3 && newer) real = decimal_like(bits);
  const auto integer = static_cast<std::int32_t>(bits);
  std::optional<Value> value;
  if (choice % 16 == 0) {
    value.emplace(std::string_view("text"));
  } else if (choice % 16 == 2 && newer) {
    value.emplace(true);
  } else if (choice % 16 == 1) {
    value = cell.integer_field ? Value(real) : Value(integer);
  } else {
    value = cell.integer_field ? Value(integer) : Value(real);
  }

  // The buffer: the record's length, a few columns more, or fewer.
  const long slack = bytes.next() % 12 - 4;
  const auto length =
      static_cast<std::size_t>(std::max(0L, static_cast<long>(prepared->record_length()) + slack));
  std::string general(length, '?');
  std::string fast(length, '?');
  const Outcome expected =
      outcome_of([&] { write_in_memory(general, layout, {*value}, cell.rounding); });
  const Outcome actual = outcome_of([&] { prepared->write(fast, *value); });
  if (expected.kind != actual.kind || expected.diagnostic != actual.diagnostic || general != fast) {
    std::fprintf(stderr, "layout %s\n  general:  \"%s\" %s\n  prepared: \"%s\" %s\n",
                 cell.text.c_str(), general.c_str(), expected.diagnostic.c_str(), fast.c_str(),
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
