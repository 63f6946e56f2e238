/*
 * Keeps a copy of the bytes read through CardText and finds, in that copy, the line that sets a
 * variable of the group CARD. read() forwards each read to the wrapped source and appends what it
 * returns to kept_ until stop() is called or kKeptBytes is reached. line_setting walks the kept
 * text one line at a time, with comments removed after '!'. It skips lines until the first one
 * holding "&CARD" or "$CARD", then counts that line and every later one up to last_line. The
 * helpers match names whole and in any case.
 */
#include "tabvar/input/card_text.h"

#include <algorithm>
#include <cctype>

namespace tabvar {

namespace {

char upper(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool is_name_character(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Whether `line` holds `word` in any case at `at`, not inside a longer name.
bool word_at(std::string_view line, std::size_t at, std::string_view word) {
  // A word that would run past the line's end cannot be there; a name character just before `at`
  // means the match would sit inside a longer name.
  if (at + word.size() > line.size()) return false;
  if (at > 0 && is_name_character(line[at - 1])) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (upper(line[at + i]) != upper(word[i])) return false;
  }
  // The word must also end the name: "NEQ" is not found in "NEQX=1", but it is found in "NEQ=1" or
  // at the line's end.
  return at + word.size() == line.size() || !is_name_character(line[at + word.size()]);
}

bool starts_group(std::string_view line) {
  // The `at + 1 < size` bound leaves room for at least one character after the '&' or '$'.
  for (std::size_t at = 0; at + 1 < line.size(); ++at) {
    if ((line[at] == '&' || line[at] == '$') && word_at(line, at + 1, "CARD")) return true;
  }
  return false;
}

// Whether `line` assigns to `variable`: its name, then blanks, then "=" or
// a subscript.
bool sets(std::string_view line, std::string_view variable) {
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (!word_at(line, at, variable)) continue;
    std::size_t next = at + variable.size();
    while (next < line.size() && line[next] == ' ') ++next;
    // Blanks may stand between the name and its "=" or "(": "NVS = 2" and "NSTAT (3)=1" both
    // count, while "NVS" alone on a line does not.
    if (next < line.size() && (line[next] == '=' || line[next] == '(')) return true;
  }
  return false;
}

}  // namespace

std::size_t CardText::read(char* buffer, std::size_t size) {
  const std::size_t got = source_->read(buffer, size);
  // Once a read overflows the room that is left, cut_ stays set and nothing more is kept. For
  // example, with 10 bytes of room and a read of 25, the first 10 are kept.
  if (keeping_ && !cut_) {
    const std::size_t room = kKeptBytes - kept_.size();
    kept_.append(buffer, std::min(got, room));
    cut_ = got > room;
  }
  return got;
}

long line_setting(std::string_view text, long last_line, std::string_view variable) {
  long found = 0;
  bool in_group = false;
  long number = 0;
  // Lines are numbered from 1, and no line past last_line is looked at. A setting made after the
  // card's last record therefore never counts.
  while (number < last_line && !text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    // Everything from '!' on is a comment. When there is no '!', find gives npos and the whole
    // line is kept.
    line = line.substr(0, line.find('!'));
    if (!in_group) {
      in_group = starts_group(line);
      if (!in_group) continue;
    }
    if (sets(line, variable)) found = number;
  }
  return found;
}

}  // namespace tabvar
