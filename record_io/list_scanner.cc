#include "record_io/list_scanner.h"

#include <algorithm>
#include <utility>

#include "record_io/fatal_error.h"

namespace record_io {
namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
// What ends an unquoted value, besides the record end.
bool is_separator(char c) {
  return is_blank(c) || c == ',' || c == '/';
}
bool is_quote(char c) {
  return c == '\'' || c == '"';
}

void append_written(std::string& written, std::string_view bytes) {
  const std::size_t room =
      written.size() < kQuotedTextLength ? kQuotedTextLength - written.size() : 0;
  written.append(bytes.substr(0, room));
}

}  // namespace

bool ListScanner::start(EndOfInput end) {
  if (!read_in_place(in_, end)) return false;
  record_ = in_.record();
  position_ = 0;
  return true;
}

bool ListScanner::next_record() {
  if (!in_.next_record()) return false;
  record_ = in_.record();
  position_ = 0;
  return true;
}

ListValue ListScanner::next(EndOfInput end) {
  ListValue value;
  if (ended_) {
    value.form = ListValue::Form::slash;
    return value;
  }
  for (;;) {
    if (at_record_end()) {
      if (next_record()) continue;
      if (end == EndOfInput::allowed) {
        value.form = ListValue::Form::end_of_input;
        return value;
      }
      throw FatalError::end_of_file(in_.stream_name(), in_.record_number() + 1,
                                    "a further record is required for the list");
    }
    const char c = record_[position_];
    if (is_blank(c)) {
      ++position_;
    } else if (c == ',') {
      ++position_;
      // A comma right after another comma, or first in the list, stands
      // after a null value.
      if (!after_value_) {
        value.record = in_.record_number();
        value.written.assign(1, ',');  // not = ",": g++ 12 at -O3 warns of a false overlap
        return value;
      }
      after_value_ = false;
    } else if (c == '/') {
      // The rest of the record is not read: the next read starts with the
      // record after it.
      position_ = record_.size();
      ended_ = true;
      value.form = ListValue::Form::slash;
      value.record = in_.record_number();
      value.written.assign(1, '/');
      return value;
    } else {
      after_value_ = true;
      return scan_value();
    }
  }
}

ListValue ListScanner::scan_value() {
  ListValue value;
  value.form = ListValue::Form::constant;
  value.record = in_.record_number();
  const std::size_t start = position_;

  // "r*": digits and a star. Anything else with a star in it is a value
  // of its own, which the item may refuse.
  std::size_t star = position_;
  while (star < record_.size() && is_digit(record_[star])) ++star;
  if (star > position_ && star < record_.size() && record_[star] == '*') {
    long repeat = 0;
    for (std::size_t i = position_; i < star; ++i) {
      repeat = std::min(repeat * 10 + (record_[i] - '0'), kMaxListRepeat);
    }
    position_ = star + 1;
    append_written(value.written, record_.substr(start, position_ - start));
    value.repeat = repeat;
    if (repeat == 0) fail(value, "a repeat count must be at least 1");
    if (at_record_end() || is_separator(record_[position_])) {
      value.form = ListValue::Form::null;
      return value;
    }
  }

  if (is_quote(record_[position_])) {
    scan_quoted(value);
    return value;
  }
  const std::size_t begin = position_;
  while (!at_record_end() && !is_separator(record_[position_])) ++position_;
  value.text = std::string(record_.substr(begin, position_ - begin));
  append_written(value.written, value.text);
  return value;
}

// Between its delimiters, a doubled delimiter stands for one; the value
// may go on in the following records, whose ends add nothing to it.
void ListScanner::scan_quoted(ListValue& value) {
  const char delimiter = record_[position_];
  value.quoted = true;
  append_written(value.written, record_.substr(position_, 1));
  ++position_;
  for (;;) {
    if (at_record_end()) {
      if (!next_record()) {
        throw FatalError::end_of_file(
            in_.stream_name(), in_.record_number() + 1,
            "a quoted value of record " + std::to_string(value.record) + " is not closed");
      }
      continue;
    }
    const std::size_t close = record_.find(delimiter, position_);
    const std::size_t stop = close == std::string_view::npos ? record_.size() : close;
    value.text.append(record_.substr(position_, stop - position_));
    append_written(value.written, record_.substr(position_, stop - position_));
    position_ = stop;
    if (at_record_end()) continue;
    ++position_;
    if (!at_record_end() && record_[position_] == delimiter) {
      value.text += delimiter;
      append_written(value.written, std::string(2, delimiter));
      ++position_;
      continue;
    }
    append_written(value.written, std::string(1, delimiter));
    break;
  }
  if (!at_record_end() && !is_separator(record_[position_])) {
    const std::size_t begin = position_;
    while (!at_record_end() && !is_separator(record_[position_])) ++position_;
    append_written(value.written, record_.substr(begin, position_ - begin));
    fail(value, "a quoted value must be followed by a blank, a comma or a slash");
  }
}

void ListScanner::fail(const ListValue& value, std::string detail) const {
  throw FatalError::conversion(in_.stream_name(), value.record, std::move(detail), value.written);
}

}  // namespace record_io
