/*
 * Collects input warnings and looks at input bytes for common encoding mistakes. InputWarnings
 * counts every warning and writes each one as a single line to its error stream, unless that
 * stream is null or the object is silent. ByteOrderMarkCheck wraps a byte source and looks at its
 * first three bytes, over as many reads as they take. check_record_bytes looks at one record: it
 * reports the first tab within the record's width and, for each text field, the first UTF-8
 * multi-byte character. shown_file turns a stream name of the form file "name" into the bare name.
 */
#include "tabvar/input/input_warnings.h"

#include <algorithm>
#include <cstdio>

#include "record_io/printable_bytes.h"

namespace tabvar {

namespace {

// Whether every byte is below 0x80, as in nearly every text field.
bool is_ascii(std::string_view bytes) {
  // When a field is all ASCII, it cannot hold a multi-byte character, and the byte-by-byte search
  // below is skipped.
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The length of the UTF-8 multi-byte character starting at `at`, or 0
// when the bytes there are not one (a lone Latin-1 letter is not).
std::size_t utf8_character(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  // Lead bytes 0xC0, 0xC1 and those above 0xF4 never start a character here, and neither does a
  // continuation byte. So a single Latin-1 letter such as 0xE9 followed by an ASCII byte fails the
  // continuation test below.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return 0;
  }
  // A sequence cut off by the field's end is not taken as a character.
  if (at + length > bytes.size()) return 0;
  for (std::size_t i = at + 1; i < at + length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// "U+00E9": the code point of the valid UTF-8 character `bytes`.
std::string code_point(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // The mask, indexed by the length from 2 to 4, keeps the lead byte's payload bits. For example,
  // C3 A9 gives 0x03 shifted left by 6, ORed with 0x29, which is 0xE9, printed as "U+00E9".
  static constexpr unsigned char kLeadBits[] = {0, 0, 0x1F, 0x0F, 0x07};
  unsigned long value = byte(0) & kLeadBits[bytes.size()];
  for (std::size_t i = 1; i < bytes.size(); ++i) value = (value << 6) | (byte(i) & 0x3Fu);
  char text[16];
  std::snprintf(text, sizeof text, "U+%04lX", value);
  return text;
}

}  // namespace

void InputWarnings::warn(std::string_view file, long record, std::size_t column,
                         const std::string& message) {
  // Every call is counted, even when nothing is written.
  ++count_;
  if (err_ == nullptr || silent_) return;
  std::string line = "tabvar: warning: " + std::string(file);
  // A record or column of 0 is left out of the line.
  if (record > 0) line += ", record " + std::to_string(record);
  if (column > 0) line += ", column " + std::to_string(column);
  line += ": " + message + '\n';
  err_->write(line.data(), line.size());
}

std::string InputWarnings::shown_file(std::string_view stream_name) {
  constexpr std::string_view kPrefix = "file \"";
  // The size test keeps a name that is only the prefix and the closing quote as it is. "file
  // \"r.txt\"", for example, becomes r.txt.
  if (stream_name.starts_with(kPrefix) && stream_name.ends_with('"') &&
      stream_name.size() > kPrefix.size()) {
    return std::string(stream_name.substr(kPrefix.size(), stream_name.size() - kPrefix.size() - 1));
  }
  return std::string(stream_name);
}

void warn_byte_order_mark(InputWarnings& warnings, std::string_view file) {
  warnings.warn(file, 1, 1,
                "the input starts with a UTF-8 byte-order mark, which shifts the first record "
                "by three columns; save it as ISO 8859-1 (Latin-1) without the mark");
}

std::size_t ByteOrderMarkCheck::read(char* buffer, std::size_t size) {
  const std::size_t got = source_->read(buffer, size);
  if (!checked_) {
    // head_ collects the first three bytes, even when they come one read at a time. A read of 0
    // bytes ends the check early for an input shorter than three bytes.
    head_.append(buffer, std::min<std::size_t>(got, 3 - head_.size()));
    if (head_.size() == 3 || got == 0) {
      checked_ = true;
      if (head_ == "\xEF\xBB\xBF") warn_byte_order_mark(warnings_, file_);
    }
  }
  return got;
}

void check_record_bytes(InputWarnings& warnings, const record_io::RecordSource& in,
                        std::size_t width, std::initializer_list<TextColumns> text) {
  const std::string_view record = in.record();
  // The tab search covers only the first `width` columns.
  const std::string_view columns = record.substr(0, std::min(width, record.size()));
  // The source's scan has already told whether the record holds a
  // control byte, a tab among them: clean records are not searched again.
  if (const std::size_t tab =
          in.record_has_control_bytes() ? columns.find('\t') : std::string_view::npos;
      tab != std::string_view::npos) {
    // Only the first tab is reported, at its 1-based column.
    warnings.warn(in, tab + 1,
                  "a tab character in a fixed-column record counts as one column; replace "
                  "tabs with blanks so that the fields stand in their columns");
  }
  for (const TextColumns& field : text) {
    // A field is clipped to the record's end, and a field that starts past a short record's end is
    // skipped.
    const std::size_t end = std::min(field.last, record.size());
    if (field.first > end || is_ascii(record.substr(field.first - 1, end - field.first + 1))) {
      continue;
    }
    for (std::size_t at = field.first - 1; at < end; ++at) {
      const std::size_t length = utf8_character(record, at);
      // Bytes that do not form a UTF-8 character, such as lone Latin-1 letters, are passed over.
      if (length == 0) continue;
      warnings.warn(in, at + 1,
                    std::string(field.field) + " holds \"" +
                        record_io::printable_bytes(record.substr(at, length)) + "\" (" +
                        code_point(record.substr(at, length)) + ") in UTF-8, which reads as " +
                        std::to_string(length) +
                        " Latin-1 characters here; convert the file with iconv -f utf-8 -t latin1");
      // Each field gets at most one warning, at its first UTF-8 character.
      break;
    }
  }
}

}  // namespace tabvar
