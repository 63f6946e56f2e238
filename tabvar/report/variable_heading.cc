#include "tabvar/report/variable_heading.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tabvar {

namespace {

using DashLayoutText = std::array<char, 40>;
using NameLayoutText = std::array<char, 12>;

// "(1x,43("-"))": one blank and the dashes, no values.
DashLayoutText make_dash_layout_text(int dashes) {
  static const record_io::Layout kDashTemplate =
      record_io::compile_layout("('(1x,',I2,'(\"-\"))')");
  DashLayoutText text;
  record_io::write_in_memory(text, kDashTemplate, {std::int32_t{dashes}});
  return text;
}

// "(1x,a8,35a1)": the variable name, then L description characters.
NameLayoutText make_name_layout_text(int length) {
  static const record_io::Layout kNameTemplate = record_io::compile_layout("('(1x,a8,',I2,'a1)')");
  NameLayoutText text;
  record_io::write_in_memory(text, kNameTemplate, {std::int32_t{length}});
  return text;
}

template <std::size_t N>
record_io::Layout compile_text(const std::array<char, N>& text) {
  return record_io::compile_layout(std::string_view(text.data(), N));
}

}  // namespace

int description_length(std::string_view description) {
  for (int position = static_cast<int>(description.size()); position > 0; --position) {
    if (description[position - 1] != ' ') return position;
  }
  return 1;
}

void write_variable_heading(record_io::RecordWriter& out, std::string_view name,
                            std::string_view description) {
  static const record_io::Layout kBlankLine = record_io::compile_layout("(' ')");
  const int length = description_length(description);
  // For "Household income", length is 16, so the rule layout text is "(1x,24("-"))" and the name
  // layout text is "(1x,a8,16a1)".
  const DashLayoutText dash_text = make_dash_layout_text(length + 8);
  const NameLayoutText name_text = make_name_layout_text(length);

  record_io::write_records(out, kBlankLine, {});
  record_io::write_records(out, compile_text(dash_text), {});

  std::vector<record_io::Value> values;
  values.reserve(static_cast<std::size_t>(1 + length));
  // A8 right-justifies a shorter value: the name is padded to its field.
  std::array<char, 8> name_field;
  name_field.fill(' ');
  // copy takes at most 8 characters, so a longer name is cut to its first eight and a shorter one
  // keeps blanks on its right.
  name.copy(name_field.data(), name_field.size());
  values.emplace_back(name_field);
  static constexpr char kBlank = ' ';
  for (int i = 0; i < length; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // An empty description still gets length 1, and its one position past the end takes kBlank
    // instead of reading out of range.
    values.emplace_back(std::string_view(at < description.size() ? &description[at] : &kBlank, 1));
  }
  record_io::write_records(out, compile_text(name_text), values);

  record_io::write_records(out, compile_text(dash_text), {});
}

}  // namespace tabvar
