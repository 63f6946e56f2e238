/*
 * Collects the warnings of one file and writes them for standard error. control_line adds at most
 * one control-character warning and one tab warning per file, and counts later tab lines instead
 * of adding more. text then writes each warning in the order added, and completes the tab warning
 * with that count and its advice.
 */
#include "numtab/warnings/source_warnings.h"

#include <algorithm>
#include <array>

namespace numtab {

namespace {

// Columns 1-5 and the continuation column.
constexpr std::size_t kFixedColumns = 6;

// Below 0x20 other than tab and carriage return, or DEL, counts as control; tabs are looked at
// only by the column check.
bool is_control(unsigned char byte) {
  return (byte < 0x20 && byte != '\t' && byte != '\r') || byte == 0x7F;
}

// Writes the byte as two uppercase hex digits, high nibble first: 0x1B gives "0x1B".
std::string control_message(unsigned char byte) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string message = "control character 0x";
  message += kDigits[byte >> 4];
  message += kDigits[byte & 0xF];
  if (byte == 0) message += " (NUL)";
  message +=
      ", which a text source does not hold: is this a binary file? Check that the file named "
      "is the source meant (further control characters in this file are not reported)";
  return message;
}

constexpr std::string_view kTabFound = "tab in columns 1-6";
constexpr std::string_view kTabAdvice =
    ": a tab-format source? The listing reads the label field, column 6 and the statement at "
    "fixed columns and does not expand tabs, so its labels, continuation lines and end lines can "
    "be missed; --check and --xref read tab-format lines as such; for the listing, convert the "
    "source to fixed form (blanks, statements from column 7) first";

}  // namespace

std::string warning_file_name(std::string_view name) {
  return name == "-" ? std::string("standard input") : std::string(name);
}

std::string warning_line(std::string_view file, const SourceWarning& warning) {
  std::string line = "numtab: warning: ";
  line += file;
  line += ", record " + std::to_string(warning.record);
  if (warning.column > 0) line += ", column " + std::to_string(warning.column);
  line += ": " + warning.message + "\n";
  return line;
}

void SourceWarnings::add(std::int64_t record, std::size_t column, std::string message) {
  warnings_.push_back({record, column, std::move(message)});
}

// A tab counts only within the first six bytes, so a tab in the statement text is never reported.
// Once a tab warning exists, a tab line only raises the count and moves the last record. The
// control scan is skipped after the first report in the file.
void SourceWarnings::control_line(std::int64_t record, std::string_view bytes) {
  const std::size_t tab = bytes.substr(0, std::min(bytes.size(), kFixedColumns)).find('\t');
  if (tab != std::string_view::npos && tab_warning_) {
    ++more_tab_lines_;
    last_tab_record_ = record;
  }
  std::size_t control = std::string_view::npos;
  if (!control_reported_) {
    const auto found = std::find_if(bytes.begin(), bytes.end(), [](char c) {
      return is_control(static_cast<unsigned char>(c));
    });
    if (found != bytes.end()) control = static_cast<std::size_t>(found - bytes.begin());
  }
  // Both on one line: in the order of their columns.
  const auto add_tab = [&] {
    if (tab == std::string_view::npos || tab_warning_) return;
    // The index is taken before add, so it names the warning about to be appended.
    tab_warning_ = warnings_.size();
    add(record, tab + 1, std::string(kTabFound));
  };
  // With no control byte `control` is npos, so any tab goes first. A tab after the control byte is
  // added by the last call, and that call does nothing once tab_warning_ is set.
  if (tab < control) add_tab();
  if (control != std::string_view::npos) {
    control_reported_ = true;
    add(record, control + 1, control_message(static_cast<unsigned char>(bytes[control])));
  }
  add_tab();
}

std::string SourceWarnings::text(std::string_view file) const {
  std::string text;
  for (std::size_t k = 0; k < warnings_.size(); ++k) {
    // An empty tab_warning_ never equals k, so with no tab every warning is written as it stands.
    if (tab_warning_ != k) {
      text += warning_line(file, warnings_[k]);
      continue;
    }
    SourceWarning tab = warnings_[k];
    if (more_tab_lines_ > 0) {
      // For example, two more lines with the last at record 9 add " (and in 2 more lines, the last
      // at record 9)".
      tab.message += " (and in " + std::to_string(more_tab_lines_) + " more line" +
                     (more_tab_lines_ == 1 ? "" : "s") + ", the last at record " +
                     std::to_string(last_tab_record_) + ")";
    }
    tab.message += kTabAdvice;
    text += warning_line(file, tab);
  }
  return text;
}

}  // namespace numtab
