/*
 * Runs recfmt in one of three modes inside record_io::run_program, which supplies the record
 * writer. Write mode compiles the layout, converts each argument for its descriptor and writes the
 * records. Read mode prepares one set of typed variables for a read and prints them after each
 * successful read. List mode scans list-directed values and prints each one as a line. Errors are
 * thrown as FatalError, and standard input is opened only in the two reading modes.
 */
#include "recfmt/run.h"

#include <memory>
#include <string>
#include <vector>

#include "recfmt/item_types.h"
#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "record_io/layout_fields.h"
#include "record_io/list_reader.h"
#include "record_io/list_scanner.h"
#include "record_io/program.h"
#include "record_io/record_reader.h"
#include "record_io/record_source.h"
#include "record_io/values.h"

namespace recfmt {
namespace {

using record_io::FatalError;

constexpr std::string_view kInput = "standard input";

// Throws rather than return nothing, so callers dereference the result without a check.
std::optional<ItemType> descriptor_type(const record_io::Item& item) {
  const auto type = type_of(item);
  if (!type) throw FatalError::layout(record_io::describe(item) + " takes no value recfmt knows");
  return type;
}

// ---- write ----

// The values converted for their descriptors. The texts stay in
// `arguments`, which the values point into.
std::vector<record_io::Value> values_for(const record_io::Layout& layout,
                                         const std::vector<std::string>& arguments) {
  // These are the descriptors that take the arguments, in order; each item's kind picks the parser
  // for the argument at the same index.
  const std::vector<record_io::Item> items = record_io::descriptors_for(layout, arguments.size());
  std::vector<record_io::Value> values;
  values.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string& text = arguments[i];
    // Conversion errors name the argument by its position from 1, such as "value 2" for the
    // second, with record 0 because no record was read.
    const std::string stream = "value " + std::to_string(i + 1);
    const std::string descriptor = record_io::describe(items[i]);
    switch (*descriptor_type(items[i])) {
      case ItemType::integer: {
        const auto value = integer_argument(text);
        if (!value) throw FatalError::conversion(stream, 0, descriptor + " takes an integer", text);
        values.emplace_back(*value);
        break;
      }
      case ItemType::real: {
        const auto value = real_argument(text);
        if (!value) throw FatalError::conversion(stream, 0, descriptor + " takes a real", text);
        values.emplace_back(*value);
        break;
      }
      case ItemType::logical: {
        const auto value = logical_argument(text);
        if (!value) throw FatalError::conversion(stream, 0, descriptor + " takes T or F", text);
        values.emplace_back(*value);
        break;
      }
      case ItemType::text:
        // This is a view, not a copy, so the argument string must outlive the written records;
        // options.values does so in write_mode.
        values.emplace_back(std::string_view(text));
        break;
    }
  }
  return values;
}

void write_mode(const RecfmtOptions& options, record_io::RecordWriter& writer) {
  const record_io::Layout layout = record_io::compile_layout(options.layout);
  const std::vector<record_io::Value> values = values_for(layout, options.values);
  record_io::write_records(writer, layout, values);
}

// ---- read by a layout ----

// The variables of one read: one per item, of its descriptor's kind; a
// text variable as wide as its field.
struct Variables {
  std::vector<ItemType> types;
  std::vector<std::int32_t> integers;
  std::vector<double> reals;
  std::unique_ptr<bool[]> logicals;  // a vector of bool has no bool to point to
  std::vector<std::vector<char>> texts;
  std::vector<record_io::Target> targets;
};

Variables variables_for(const std::vector<record_io::Item>& items) {
  Variables v;
  for (const record_io::Item& item : items) {
    const ItemType type = *descriptor_type(item);
    v.types.push_back(type);
    switch (type) {
      case ItemType::integer:
        v.integers.push_back(0);
        break;
      case ItemType::real:
        v.reals.push_back(0.0);
        break;
      case ItemType::logical:
        break;
      case ItemType::text:
        // A text variable starts as `width` blanks, for example eight for A8, and the read fills
        // them in place.
        v.texts.emplace_back(static_cast<std::size_t>(item.width), ' ');
        break;
    }
  }
  // One bool per item is allocated, which is more than the logical items need; make_unique
  // value-initialises them to false.
  v.logicals = std::make_unique<bool[]>(items.size());
  // Every vector has its final size: the targets may point into them.
  std::size_t integer = 0, real = 0, logical = 0, text = 0;
  // Targets are made in item order, each counter stepping through its own vector, so target k is
  // the variable of item k.
  for (const ItemType type : v.types) {
    switch (type) {
      case ItemType::integer:
        v.targets.emplace_back(v.integers[integer++]);
        break;
      case ItemType::real:
        v.targets.emplace_back(v.reals[real++]);
        break;
      case ItemType::logical:
        v.targets.emplace_back(v.logicals[logical++]);
        break;
      case ItemType::text:
        v.targets.emplace_back(std::span<char>(v.texts[text++]));
        break;
    }
  }
  // Returning moves the vectors and the array, which keeps their buffers, so the targets still
  // point at the right elements.
  return v;
}

void print_variables(const Variables& v, record_io::RecordWriter& writer) {
  std::size_t integer = 0, real = 0, logical = 0, text = 0;
  // Walks the items in the same order as the targets, so each line belongs to the item read into.
  // Text prints at its full field width, trailing blanks included.
  for (const ItemType type : v.types) {
    switch (type) {
      case ItemType::integer:
        writer.put_record(std::to_string(v.integers[integer++]));
        break;
      case ItemType::real:
        writer.put_record(shortest_text(v.reals[real++]));
        break;
      case ItemType::logical:
        writer.put_record(v.logicals[logical++] ? "T" : "F");
        break;
      case ItemType::text: {
        const std::vector<char>& chars = v.texts[text++];
        writer.put_record(std::string_view(chars.data(), chars.size()));
        break;
      }
    }
  }
}

void read_mode(const RecfmtOptions& options, record_io::RecordSource& in,
               record_io::RecordWriter& writer) {
  const record_io::Layout layout = record_io::compile_layout(options.layout);
  std::size_t count = options.items.value_or(0);
  if (!options.items) {
    count = record_io::values_per_pass(layout);
    if (count == 0) throw FatalError::layout("the layout reads no item", options.layout);
    if (count > kMaxItems) {
      throw FatalError::limit("one pass of the layout reads more than " +
                              std::to_string(kMaxItems) + " items; give --items");
    }
  }
  Variables variables = variables_for(record_io::descriptors_for(layout, count));
  // One set of variables and one prepared read serve every read. Each successful read overwrites
  // the variables, and they are printed before the next read. The loop stops at the first result
  // other than done, and end of input is allowed.
  const record_io::PreparedRead read(layout, variables.targets);
  while (record_io::read_records(in, read, record_io::EndOfInput::allowed) ==
         record_io::ReadResult::done) {
    print_variables(variables, writer);
  }
}

// ---- read list-directed ----

// A value as the item it would best fit: an integer, a real, a logical
// constant (T, F, .TRUE., .FALSE., as recfmt writes them), else text.
std::string item_text(const record_io::ListValue& value) {
  // Quoted values keep their text even when it looks like a number. Otherwise integer is tried
  // before real, so text that reads as both keeps its integer form.
  if (value.quoted) return value.text;
  if (const auto integer = record_io::list_integer(value.text)) return std::to_string(*integer);
  if (const auto real = record_io::list_real(value.text)) return shortest_text(*real);
  if (const auto logical = logical_argument(value.text)) return *logical ? "T" : "F";
  return value.text;
}

// Up to `count` items of one read (every value up to a slash or the end
// of input when there is no count): a line each, empty for a null value
// or an item a slash leaves unset.
void print_list(record_io::ListScanner& scanner, std::optional<std::size_t> count,
                record_io::RecordWriter& writer) {
  // With no count, kMaxItems is the ceiling and end of input just ends the list; with a count,
  // input that ends inside the read is fatal to the scanner.
  const std::size_t wanted = count.value_or(kMaxItems);
  const record_io::EndOfInput end =
      count ? record_io::EndOfInput::fatal : record_io::EndOfInput::allowed;
  std::size_t printed = 0;
  while (printed < wanted) {
    const record_io::ListValue value = scanner.next(end);
    if (value.form == record_io::ListValue::Form::slash ||
        value.form == record_io::ListValue::Form::end_of_input) {
      break;
    }
    // Without a count, a repeat that would pass the ceiling is a limit error. With a count, copies
    // past it are dropped: 5*1 under --items 3 prints three lines.
    if (!count && static_cast<std::size_t>(value.repeat) > wanted - printed) {
      throw FatalError::limit(std::string(kInput), value.record,
                              "more than " + std::to_string(kMaxItems) + " items; give --items");
    }
    const auto copies = std::min(static_cast<std::size_t>(value.repeat), wanted - printed);
    const std::string text =
        value.form == record_io::ListValue::Form::null ? std::string() : item_text(value);
    for (std::size_t i = 0; i < copies; ++i) writer.put_record(text);
    printed += copies;
  }
  // Pads a read that a slash cut short: with --items 3 and the input "1/", the lines are "1", ""
  // and "".
  if (count) {
    for (; printed < *count; ++printed) writer.put_record("");
  }
}

void list_mode(const RecfmtOptions& options, record_io::RecordSource& in,
               record_io::RecordWriter& writer) {
  // Without --items the whole list is one read; if start finds no input, nothing is printed.
  if (!options.items) {
    record_io::ListScanner scanner(in);
    if (scanner.start(record_io::EndOfInput::allowed)) print_list(scanner, std::nullopt, writer);
    return;
  }
  // With --items each read gets a fresh scanner, and reads repeat until start finds the end of
  // input.
  for (;;) {
    record_io::ListScanner scanner(in);
    if (!scanner.start(record_io::EndOfInput::allowed)) return;
    print_list(scanner, options.items, writer);
  }
}

}  // namespace

int run_recfmt(const RecfmtOptions& options, const InputOpener& open_input,
               record_io::ByteSink& out, record_io::ByteSink& err) {
  return record_io::run_program(
      "recfmt", out, err,
      [&](record_io::RecordWriter& writer) {
        // Write mode returns before the input opener is called, so it never touches standard
        // input.
        if (options.mode == Mode::write) {
          write_mode(options, writer);
          return 0;
        }
        record_io::RecordSource in(open_input(), std::string(kInput));
        if (options.mode == Mode::read) {
          read_mode(options, in, writer);
        } else {
          list_mode(options, in, writer);
        }
        // A run that gets here returns 0; a FatalError leaves the lambda as an exception thrown
        // into run_program.
        return 0;
      },
      options.line_end);
}

}  // namespace recfmt
