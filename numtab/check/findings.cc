/*
 * Turns a Finding into its printed message and answers per-code lookups through the definition
 * table. write_message writes straight into a caller's buffer through MessageText, picking the
 * wording by the code and reading only the fields that code fills. finding_message wraps it with a
 * stack buffer to make a std::string. make_finding sets the fields every code shares, and each
 * check then fills the details its code needs.
 */
#include "numtab/check/findings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace numtab::check {

namespace {

// A message written through a pointer into room the caller made, at
// least kMaxFindingMessage bytes: the texts are fixed words, numbers of
// at most twenty characters and the digits a finding holds, so no message
// comes near that bound, and no piece needs a test of room of its own.
class MessageText {
 public:
  explicit MessageText(char* at) : at_(at) {}
  MessageText& operator+=(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
    return *this;
  }
  MessageText& operator+=(char c) {
    *at_++ = c;
    return *this;
  }
  // The 20 bytes given to std::to_chars are enough for any int64, since the most negative one
  // takes 20 characters with its sign. .ptr marks the end of what was written.
  void number(std::int64_t value) { at_ = std::to_chars(at_, at_ + 20, value).ptr; }
  char* end() const { return at_; }

 private:
  char* at_;
};

void append_number(MessageText& out, std::int64_t value) {
  out.number(value);
}

// "the target of a GO TO": what a branch to a FORMAT statement was.
std::string_view use_of(ReferenceKind kind) {
  switch (kind) {
    case ReferenceKind::go_to:
    case ReferenceKind::computed_go_to:
    case ReferenceKind::assigned_go_to:
      return "a GO TO";
    case ReferenceKind::arithmetic_if:
      return "an arithmetic IF";
    case ReferenceKind::do_loop:
      return "a DO";
    case ReferenceKind::err:
      return "ERR=";
    case ReferenceKind::end:
      return "END=";
    case ReferenceKind::eor:
      return "EOR=";
    case ReferenceKind::alternate_return:
      return "an alternate return";
    // ASSIGN and FORMAT references are not branches, so they fall through to the general wording.
    case ReferenceKind::assign:
    case ReferenceKind::format:
      break;
  }
  return "a branch";
}

// 'X' for a printable character, \xHH for any other byte.
std::string shown(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Printable ASCII is quoted, as in '#'. Any other byte is written in hex, so a tab (0x09)
  // appears as \x09.
  if (byte >= 0x20 && byte < 0x7f) return std::string("'") + c + "'";
  char text[8];
  // The hex form is four characters plus the terminating NUL, within the 8-byte buffer.
  std::snprintf(text, sizeof text, "\\x%02X", byte);
  return text;
}

std::string_view block_noun(BlockKind kind) {
  switch (kind) {
    case BlockKind::do_loop:
      return "DO loop";
    case BlockKind::if_block:
      return "IF block";
    case BlockKind::else_if_block:
      return "ELSE IF block";
    case BlockKind::else_block:
      return "ELSE block";
  }
  // Reached only for a value outside the enumerators.
  return "block";
}

void append_terminal(MessageText& out, const Block& block) {
  // Label 0 marks a block with no terminal label, such as a block DO or any IF-family block, so
  // nothing is added.
  if (block.label == 0) return;
  out += " (label ";
  append_number(out, block.label);
  out += ")";
}

// "the DO loop of line 5 (label 10)", "the ELSE block of line 8".
void append_block(MessageText& out, const Block& block) {
  out += "the ";
  out += block_noun(block.kind);
  out += " of line ";
  append_number(out, block.line);
  append_terminal(out, block);
}

// "this DO loop (label 20)", "this IF block": the block the finding is at.
void append_this_block(MessageText& out, const Block& block) {
  out += "this ";
  out += block_noun(block.kind);
  append_terminal(out, block);
}

void write_message(MessageText& out, const Finding& finding) {
  const auto label = [&out, &finding] {
    out += "label ";
    // A label equal to kTooLongLabel has no number worth showing, so words replace it.
    if (finding.label == kTooLongLabel) {
      out += "of more than five digits";
    } else {
      append_number(out, finding.label);
    }
  };
  switch (finding.code) {
    case FindingCode::undefined_label:
      label();
      out += " is referenced but not defined in this unit";
      return;
    case FindingCode::duplicate_label:
      label();
      out += " is defined a second time; first defined at line ";
      append_number(out, finding.first_line);
      return;
    case FindingCode::format_as_branch:
      label();
      out += " is a FORMAT statement, not the target of ";
      out += use_of(finding.use);
      return;
    case FindingCode::not_a_format:
      label();
      out += " is used as a format but is not a FORMAT statement";
      return;
    case FindingCode::bad_label_field:
      // shown returns a std::string, and the concatenated text is copied into the buffer through
      // the string_view overload.
      out += "label field holds " + shown(finding.field_character) +
             ", which is neither a digit nor a blank";
      return;
    case FindingCode::zero_label:
      out += "label field holds only zeros, which is not a label";
      return;
    case FindingCode::unreferenced_label:
      label();
      out += " is never referenced in this unit";
      return;
    case FindingCode::continuation_label:
      out += "label field of a continuation line is not blank";
      return;
    case FindingCode::unclosed_constant:
      out += "character constant is not closed at the end of its statement";
      return;
    case FindingCode::unlabelled_format:
      out += "FORMAT statement has no label, so nothing can use it";
      return;
    case FindingCode::bad_do_terminal:
      label();
      out += " ends the DO loop of line ";
      append_number(out, finding.first_line);
      out += " on ";
      // When the terminal is a logical IF, the statement phrase that follows describes the
      // statement the IF holds.
      if (finding.in_logical_if) out += "a logical IF holding ";
      out += statement_kind_phrase(finding.statement);
      out += ", which may not end a DO loop";
      return;
    case FindingCode::computed_go_to_ends_do:
      label();
      out += " ends the DO loop of line ";
      append_number(out, finding.first_line);
      out += " on a computed GO TO: the loop steps on only when it branches nowhere";
      return;
    case FindingCode::do_terminal_before:
      label();
      out += " ends this DO loop but is defined at line ";
      append_number(out, finding.first_line);
      out += ", not after it";
      return;
    case FindingCode::improper_nesting:
      append_this_block(out, finding.inner);
      out += " does not end before line ";
      append_number(out, finding.end_line);
      out += ", where ";
      append_block(out, finding.block);
      out += " that holds it ends";
      return;
    case FindingCode::branch_into_loop:
    case FindingCode::branch_into_if_block:
      out += "branch to ";
      label();
      out += " enters ";
      append_block(out, finding.block);
      out += " from outside it";
      return;
    case FindingCode::not_a_branch_target:
      label();
      out += " is on ";
      out += statement_kind_phrase(finding.statement);
      out += " (line ";
      append_number(out, finding.first_line);
      out += "), which cannot be the target of a branch";
      return;
    case FindingCode::label_too_long:
      out += "label ";
      // digits comes from ShownDigits, so it adds at most 23 characters.
      out += finding.digits.view();
      out += " is not a valid label (more than five digits)";
      return;
    case FindingCode::unreadable_file:
      // Its message is the failure's (output/printer.h), which a finding
      // does not hold.
      out += "cannot read the file";
      return;
  }
}

}  // namespace

// Keeps at most 20 digits and adds three dots after a cut. A 25-digit run becomes its first 20
// digits plus "...", 23 characters in all, which fits text_ and the uint8_t size.
ShownDigits::ShownDigits(std::string_view digits) {
  const std::size_t kept = std::min(digits.size(), kShown);
  std::copy_n(digits.begin(), kept, text_.begin());
  std::size_t size = kept;
  if (digits.size() > kShown) {
    for (const char dot : {'.', '.', '.'}) text_[size++] = dot;
  }
  size_ = static_cast<std::uint8_t>(size);
}

// first_line, use and field_character have no member initializers, so neutral values are set here.
// The severity is read from the table, so it always matches the code.
Finding make_finding(FindingCode code, SourcePosition at, LabelValue label) {
  Finding finding;
  finding.at = at;
  finding.severity = severity_of(code);
  finding.code = code;
  finding.label = label;
  finding.first_line = 0;
  finding.use = ReferenceKind::go_to;
  finding.field_character = ' ';
  return finding;
}

std::string finding_message(const Finding& finding) {
  // The buffer starts uninitialised. Only the bytes from data() up to the returned end go into the
  // string.
  std::array<char, kMaxFindingMessage> text;
  return {text.data(), write_finding_message(text.data(), finding)};
}

char* write_finding_message(char* at, const Finding& finding) {
  MessageText out(at);
  write_message(out, finding);
  return out.end();
}

Severity severity_of(FindingCode code) {
  return definition_of(code).severity;
}

bool is_about_a_label(FindingCode code) {
  return definition_of(code).about_a_label;
}

std::string_view finding_code_name(FindingCode code) {
  return definition_of(code).name;
}

// Any value other than error reads as warning.
std::string_view severity_name(Severity severity) {
  return severity == Severity::error ? "error" : "warning";
}

}  // namespace numtab::check
