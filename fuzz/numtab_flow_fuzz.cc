// The flow checks and the reading of lines on arbitrary input:
// - every finding stands on a line of the input, in columns 1-72, in
//   order, with the severity of its code, and the lines it names are
//   consistent (a block opens before what it holds, ends after it);
// - the same source written in tab format (each initial or continuation
//   line as label field, tab, continuation digit, statement) gives the
//   same units, labels and findings, only the columns moved;
// - every comment line written as a `!` comment changes nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "numtab/check/findings.h"
#include "numtab/check/fixed_form_line.h"
#include "numtab/check/source_analysis.h"
#include "record_io/record_reader.h"
#include "record_io/streams.h"

namespace {

using numtab::check::Finding;
using numtab::check::FindingCode;
using numtab::check::SourceAnalysis;

SourceAnalysis analyse(std::string text) {
  record_io::RecordSource reader(std::make_unique<record_io::MemorySource>(std::move(text)),
                                 "fuzz");
  return numtab::check::analyse_source(reader);
}

std::vector<std::string> split_lines(const std::string& input) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < input.size()) {
    std::size_t end = input.find('\n', begin);
    if (end == std::string::npos) end = input.size();
    lines.push_back(input.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

bool is_digit_1_9(char c) {
  return c >= '1' && c <= '9';
}

// The line in tab format when it reads the same so; otherwise as it is.
std::string in_tab_format(const std::string& line) {
  if (line.find('\r') != std::string::npos) return line;
  const std::string_view columns = std::string_view(line).substr(0, 72);
  if (columns.substr(0, 6).find('\t') != std::string_view::npos) return line;
  const numtab::check::FixedFormLine read = numtab::check::classify_line(line);
  if (read.kind == numtab::check::LineKind::comment) return line;
  std::string field(read.label_field);
  field.erase(field.find_last_not_of(' ') + 1);
  const std::string statement(read.statement);
  std::string tab_line;
  if (read.kind == numtab::check::LineKind::initial) {
    if (!statement.empty() && is_digit_1_9(statement.front())) return line;
    tab_line = field + "\t" + statement;
  } else {
    // The digit and the statement must still fit to column 72.
    if (field.size() == 5) return line;
    tab_line = field + "\t1" + statement;
  }
  // "     0! note" starts a statement; "\t! note" is a comment.
  if (numtab::check::classify_line(tab_line).kind != read.kind) return line;
  return tab_line;
}

// The comment line as a `!` comment, same length of label field.
std::string as_bang_comment(const std::string& line) {
  if (numtab::check::classify_line(line).kind != numtab::check::LineKind::comment) return line;
  return "   ! " + line;
}

void check_sane(const SourceAnalysis& analysis, std::int64_t lines) {
  for (std::size_t i = 0; i < analysis.findings.size(); ++i) {
    const Finding& f = analysis.findings[i];
    if (f.at.line < 1 || f.at.line > lines || f.at.column < 1 || f.at.column > 72) {
      __builtin_trap();
    }
    if (i > 0 && f.at < analysis.findings[i - 1].at) __builtin_trap();
    if (f.severity != numtab::check::severity_of(f.code)) __builtin_trap();
    switch (f.code) {
      case FindingCode::bad_do_terminal:
      case FindingCode::computed_go_to_ends_do:
        if (f.first_line >= f.at.line) __builtin_trap();
        break;
      case FindingCode::do_terminal_before:
        if (f.first_line > f.at.line) __builtin_trap();
        break;
      case FindingCode::improper_nesting:
        if (f.block.line > f.at.line || f.end_line < f.at.line) __builtin_trap();
        break;
      case FindingCode::label_too_long:
        if (f.digits.view().size() < 6 || !is_digit_1_9(f.digits.view().front())) __builtin_trap();
        break;
      default:
        break;
    }
    if (numtab::check::finding_message(f).empty()) __builtin_trap();
  }
}

// What must not move when only columns do.
struct Shape {
  std::vector<std::int64_t> numbers;
  std::vector<std::string> messages;
  bool operator==(const Shape&) const = default;
};

Shape shape_of(const SourceAnalysis& analysis) {
  Shape shape;
  for (const auto& unit : analysis.units) {
    shape.numbers.push_back(unit.first_line);
    shape.numbers.push_back(unit.last_line);
    for (const auto& d : unit.definitions) {
      shape.numbers.insert(shape.numbers.end(), {d.label, d.at.line, d.is_format ? 1 : 0});
    }
    for (const auto& r : unit.references) {
      shape.numbers.insert(shape.numbers.end(),
                           {r.label, r.at.line, static_cast<std::int64_t>(r.kind)});
    }
  }
  for (const Finding& f : analysis.findings) {
    shape.numbers.insert(shape.numbers.end(), {static_cast<std::int64_t>(f.code), f.at.line});
    shape.messages.push_back(numtab::check::finding_message(f));
  }
  return shape;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = split_lines(input);
  const SourceAnalysis analysis = analyse(join_lines(lines));
  check_sane(analysis, static_cast<std::int64_t>(lines.size()));

  std::vector<std::string> tabs;
  std::vector<std::string> bangs;
  for (const std::string& line : lines) {
    tabs.push_back(in_tab_format(line));
    bangs.push_back(as_bang_comment(line));
  }
  const SourceAnalysis tab_analysis = analyse(join_lines(tabs));
  check_sane(tab_analysis, static_cast<std::int64_t>(lines.size()));
  if (shape_of(tab_analysis) != shape_of(analysis)) __builtin_trap();

  const SourceAnalysis bang_analysis = analyse(join_lines(bangs));
  if (shape_of(bang_analysis) != shape_of(analysis)) __builtin_trap();
  for (std::size_t i = 0; i < analysis.findings.size(); ++i) {
    if (bang_analysis.findings[i].at != analysis.findings[i].at) __builtin_trap();
  }
  return 0;
}
