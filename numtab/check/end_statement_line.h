// Whether one line, read by itself, is an END statement by the unit rule
// of the checks: an initial line whose columns 7-72, read as the
// statement reader reads them (blanks and trailing comment dropped,
// letters upper-cased), are END alone or END PROGRAM / SUBROUTINE /
// FUNCTION / BLOCK DATA with an optional name.
//
//   "      END"                     -> yes      "      end subroutine dger" -> yes
//   "   10 End ! of main"           -> yes      "      END IF"              -> no
//   "C     END"                     -> no       "     &END"                 -> no
#pragma once

#include <string_view>

#include "numtab/check/statement.h"

namespace numtab::check {

class EndStatementLine {
 public:
  // Asked of every line: most are settled by their first statement
  // character, which must be an E.
  bool operator()(std::string_view record) {
    constexpr std::size_t kFirst = 6;  // column 7
    constexpr std::size_t kLast = 72;
    const std::size_t limit = record.size() < kLast ? record.size() : kLast;
    std::size_t k = kFirst;
    while (k < limit && (record[k] == ' ' || record[k] == '\t')) ++k;
    if (k >= limit || (record[k] | 0x20) != 'e') return false;
    return read(record);
  }

 private:
  bool read(std::string_view record);

  StatementBuilder statement_;  // its storage reused from line to line
};

}  // namespace numtab::check
