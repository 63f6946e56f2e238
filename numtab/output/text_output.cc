#include "numtab/output/text_output.h"

#include <array>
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

// Text gathered in a block of its own and appended to the output a block
// at a time: a piece asks for room (a test, and rarely an append), and is
// then written through a pointer, with no growth of the string and no
// filling of room that is cut back afterwards.
class TextBlock {
 public:
  explicit TextBlock(std::string& out) : out_(out) {}
  ~TextBlock() { flush(); }
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;

  // Makes room for `bytes` (at most kSize) to be written at at().
  void room(std::size_t bytes) {
    if (kSize - used_ < bytes) flush();
  }
  void put(std::string_view text) {
    if (text.size() > kSize - used_) {
      flush();
      if (text.size() > kSize) {
        out_ += text;
        return;
      }
    }
    std::memcpy(block_.data() + used_, text.data(), text.size());
    used_ += text.size();
  }
  // These need room() first.
  void put(char c) { block_[used_++] = c; }
  void put_number(std::int64_t number) {
    char* const at = block_.data() + used_;
    used_ += static_cast<std::size_t>(std::to_chars(at, at + kNumberWidth, number).ptr - at);
  }
  void put_blanks(std::size_t count) {
    std::memset(block_.data() + used_, ' ', count);
    used_ += count;
  }
  char* at() { return block_.data() + used_; }
  void written_to(const char* end) { used_ = static_cast<std::size_t>(end - block_.data()); }

  void flush() {
    out_.append(block_.data(), used_);
    used_ = 0;
  }

  static constexpr std::size_t kSize = 4096;

 private:
  std::string& out_;
  std::size_t used_ = 0;
  std::array<char, kSize> block_;  // only the first used_ bytes are meaningful
};

// The label, right-aligned in its column: ">99999" for one too long.
void put_label(TextBlock& line, check::LabelValue label) {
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
void put_defined(TextBlock& line, const check::LabelDefinition* definition) {
  const char* const start = line.at();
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
  // Two numbers, the severity and the separators, then the message.
  constexpr std::size_t kRoom = 2 * kNumberWidth + 32 + check::kMaxFindingMessage;
  TextBlock text(out);
  for (const check::Finding& finding : findings) {
    text.put(file);
    text.room(kRoom);
    text.put(':');
    text.put_number(finding.at.line);
    text.put(':');
    text.put_number(finding.at.column);
    text.put(": ");
    text.put(check::severity_name(finding.severity));
    text.put(": ");
    text.written_to(check::write_finding_message(text.at(), finding));
    text.put('\n');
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
  TextBlock text(out);
  for (const check::LabelEntry& entry : cross_reference.entries()) {
    // The label and definition columns, "none" and the line end.
    text.room(64 + kDefinedWidth);
    put_label(text, entry.label);
    text.put("  ");
    put_defined(text, entry.definition);
    if (entry.references.empty()) text.put("none");
    std::int64_t previous = 0;
    for (const check::LabelReference* reference : entry.references) {
      if (reference->at.line == previous) continue;  // one mention per line
      text.room(kNumberWidth + 2);
      if (previous != 0) text.put(' ');
      text.put_number(reference->at.line);
      previous = reference->at.line;
    }
    text.room(1);
    text.put('\n');
  }
  text.put("\n");
}

}  // namespace numtab::output
