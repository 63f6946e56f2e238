#include "numtab/output/text_output.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "numtab/check/cross_reference.h"

namespace numtab::output {

namespace {

// Label and "defined" columns of the cross-reference table.
constexpr std::size_t kLabelWidth = 7;
constexpr std::size_t kDefinedWidth = 16;
// The most a number takes, sign included.
constexpr std::size_t kNumberWidth = 20;

// Text written through a pointer into room made at the end of a string
// ahead of a line, and the string cut back to what was written: one
// resize instead of a test of capacity for every piece of the line.
class LineRoom {
 public:
  LineRoom(std::string& out, std::size_t bytes) : out_(out) {
    const std::size_t size = out.size();
    out.resize(size + bytes);
    at_ = out.data() + size;
  }
  ~LineRoom() { out_.resize(static_cast<std::size_t>(at_ - out_.data())); }
  LineRoom(const LineRoom&) = delete;
  LineRoom& operator=(const LineRoom&) = delete;

  void put(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  void put(char c) { *at_++ = c; }
  void put_number(std::int64_t number) { at_ = std::to_chars(at_, at_ + kNumberWidth, number).ptr; }
  void put_blanks(std::size_t count) {
    std::memset(at_, ' ', count);
    at_ += count;
  }
  char*& at() { return at_; }

 private:
  std::string& out_;
  char* at_;
};

// The label, right-aligned in its column: ">99999" for one too long.
void put_label(LineRoom& line, check::LabelValue label) {
  char digits[kNumberWidth];
  const std::string_view text =
      label == check::kTooLongLabel
          ? std::string_view(">99999")
          : std::string_view(
                digits, static_cast<std::size_t>(
                            std::to_chars(digits, digits + sizeof digits, label).ptr - digits));
  if (text.size() < kLabelWidth) line.put_blanks(kLabelWidth - text.size());
  line.put(text);
}

// "line 12 FORMAT" or "not defined", left-aligned in its column; a text
// too wide for it still ends in a blank.
void put_defined(LineRoom& line, const check::LabelDefinition* definition) {
  char* const start = line.at();
  if (definition == nullptr) {
    line.put("not defined");
  } else {
    line.put("line ");
    line.put_number(definition->at.line);
    if (definition->is_format) line.put(" FORMAT");
  }
  const auto width = static_cast<std::size_t>(line.at() - start);
  line.put_blanks(width < kDefinedWidth ? kDefinedWidth - width : 1);
}

}  // namespace

void append_findings(std::string& out, std::string_view file,
                     std::span<const check::Finding> findings) {
  // The file, two numbers, the severity and the separators.
  const std::size_t room = file.size() + 2 * kNumberWidth + 32 + check::kMaxFindingMessage;
  for (const check::Finding& finding : findings) {
    LineRoom line(out, room);
    line.put(file);
    line.put(':');
    line.put_number(finding.at.line);
    line.put(':');
    line.put_number(finding.at.column);
    line.put(": ");
    line.put(check::severity_name(finding.severity));
    line.put(": ");
    line.at() = check::write_finding_message(line.at(), finding);
    line.put('\n');
  }
}

void append_cross_reference(std::string& out, std::string_view file, std::size_t number,
                            const check::UnitLabels& unit) {
  out += file;
  out += ": unit " + std::to_string(number) + ", lines " + std::to_string(unit.first_line) + '-' +
         std::to_string(unit.last_line) + '\n';
  const check::CrossReference cross_reference(unit);
  if (cross_reference.entries().empty()) {
    out += "  no labels\n\n";
    return;
  }
  out += "  label  defined         referenced on lines\n";
  for (const check::LabelEntry& entry : cross_reference.entries()) {
    // The label and definition columns, "none", and each line with its blank.
    LineRoom line(out, 64 + kDefinedWidth + (kNumberWidth + 1) * entry.references.size());
    put_label(line, entry.label);
    line.put("  ");
    put_defined(line, entry.definition);
    if (entry.references.empty()) line.put("none");
    std::int64_t previous = 0;
    for (const check::LabelReference* reference : entry.references) {
      if (reference->at.line == previous) continue;  // one mention per line
      if (previous != 0) line.put(' ');
      line.put_number(reference->at.line);
      previous = reference->at.line;
    }
    line.put('\n');
  }
  out += '\n';
}

}  // namespace numtab::output
