// numtab's tables against the files that describe them outside the
// program, read from the repository: the options in the bash completion
// and the manual page (--help is written from the table itself, and the
// completion test compares it with the completion as bash runs it); the
// output formats in the manual page; the finding codes in the manual page
// and the JSON schema.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "numtab/check/finding_codes.h"
#include "numtab/option_table.h"
#include "numtab/output/formats.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::vector<std::string> lines_of(const std::string& text) {
  return split(text, '\n');
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

std::vector<std::string> format_names() {
  std::vector<std::string> names;
  for (const auto& format : numtab::output::output_formats()) names.emplace_back(format.name);
  return names;
}

// The completion's form: "-j --jobs=@number", "--format=text json", "--check".
std::string completion_entry(const numtab::OptionDefinition& option) {
  std::string entry = joined(split(option.names, ','), " ");
  switch (option.value) {
    case numtab::OptionValue::none:
      break;
    case numtab::OptionValue::number:
      entry += "=@number";
      break;
    case numtab::OptionValue::format:
      entry += "=" + joined(format_names(), " ");
      break;
  }
  return entry;
}

// The manual page's heading of the option's entry:
//   .B \-\-check   .B "\-h, \-\-help"   .BI "\-j, \-\-jobs " N
std::string manual_heading(const numtab::OptionDefinition& option) {
  std::vector<std::string> names;
  for (const std::string& name : split(option.names, ',')) {
    std::string escaped;
    for (const char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
    names.push_back(escaped);
  }
  const std::string shown = joined(names, ", ");
  if (option.value != numtab::OptionValue::none) {
    return ".BI \"" + shown + " \" " + std::string(option.value_name);
  }
  return names.size() == 1 ? ".B " + shown : ".B \"" + shown + "\"";
}

TEST(NumtabOptionTable, CompletionTableIsTheOptionTable) {
  const std::string script = slurp(std::string(TESTS_DIR) + "/../completion/tabvar-numtab.bash");
  const std::size_t start = script.find("\n_numtab_options=(\n");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = script.find("\n)\n", start);
  ASSERT_NE(end, std::string::npos);
  std::vector<std::string> entries;
  for (const std::string& line : lines_of(script.substr(start, end - start))) {
    const std::size_t open = line.find('"');
    if (open == std::string::npos) continue;
    entries.push_back(line.substr(open + 1, line.rfind('"') - open - 1));
  }
  std::vector<std::string> expected;
  for (const auto& option : numtab::option_definitions()) {
    expected.push_back(completion_entry(option));
  }
  // Completion offers them in any order; the table's keeps them comparable.
  std::sort(entries.begin(), entries.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries, expected);
}

// The entries of OPTIONS, in the table's order, and under --format the
// formats of the table of formats, in their order; the synopsis shows the
// same formats.
TEST(NumtabOptionTable, ManualPageListsTheOptionsAndFormatsOfTheTables) {
  const std::string page = slurp(std::string(TESTS_DIR) + "/../docs/man/numtab.1");
  const std::size_t start = page.find("\n.SH OPTIONS\n");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = page.find("\n.SH ", start + 1);
  const std::vector<std::string> lines = lines_of(page.substr(start, end - start));
  std::vector<std::string> headings;
  std::vector<std::string> formats;
  int depth = 0;
  std::string current;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] == ".RS") ++depth;
    if (lines[i] == ".RE") --depth;
    if (lines[i] != ".TP") continue;
    if (depth == 0) {
      current = lines[i + 1];
      headings.push_back(current);
    } else if (current == ".BI \"\\-\\-format \" FORMAT" && lines[i + 1].starts_with(".B ")) {
      formats.push_back(lines[i + 1].substr(3));
    }
  }
  std::vector<std::string> expected;
  for (const auto& option : numtab::option_definitions()) {
    expected.push_back(manual_heading(option));
  }
  EXPECT_EQ(headings, expected);
  EXPECT_EQ(formats, format_names());

  const std::string synopsis = ".RB [ \\-\\-format\n.IR " + joined(format_names(), " | ") + " ]\n";
  EXPECT_NE(page.find(synopsis), std::string::npos) << "synopsis: " << synopsis;
}

std::vector<std::string> code_names() {
  std::vector<std::string> names;
  for (const auto& code : numtab::check::finding_codes()) names.emplace_back(code.name);
  return names;
}

// The page's list "In JSON, each finding also has a code (.RB ( a , .BR b ,
// ... .BR z ) and the label...", in its order.
TEST(NumtabFindingCodes, ManualPageAndSchemaListTheCodesOfTheTable) {
  const std::string page = slurp(std::string(TESTS_DIR) + "/../docs/man/numtab.1");
  const std::size_t start = page.find("each finding also has a code\n");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = page.find("and the label it is about", start);
  ASSERT_NE(end, std::string::npos);
  std::vector<std::string> listed;
  for (const std::string& line : lines_of(page.substr(start, end - start))) {
    for (const std::string_view macro : {".RB ( ", ".BR ", ".B "}) {
      if (!line.starts_with(macro)) continue;
      std::string name = line.substr(macro.size());
      name = name.substr(0, name.find(' '));
      listed.push_back(name);
      break;
    }
  }
  EXPECT_EQ(listed, code_names());

  const nlohmann::json schema =
      nlohmann::json::parse(slurp(std::string(TESTS_DIR) + "/../docs/numtab.schema.json"));
  const nlohmann::json& codes = schema["definitions"]["finding"]["properties"]["code"]["enum"];
  EXPECT_EQ(codes.get<std::vector<std::string>>(), code_names());
}

}  // namespace
