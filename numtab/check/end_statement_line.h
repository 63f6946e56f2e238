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

#include <bit>
#include <cstdint>
#include <cstring>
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
    if (record.size() <= kFirst) return false;
    // Column 7 holds the statement's first letter on most lines.
    const char first = record[kFirst];
    const std::size_t limit = record.size() < kLast ? record.size() : kLast;
    const std::size_t k =
        first != ' ' && first != '\t' ? kFirst : first_non_blank(record, kFirst + 1, limit);
    return k < limit && (record[k] | 0x20) == 'e' && n_and_d_follow(record, k, limit) &&
           read(record);
  }

 private:
  // Whether the statement characters after the E at `e` are N and D, in
  // either case, blanks and tabs between them dropped: a statement that
  // starts with another name (EPS = 1) is settled without reading it.
  static bool n_and_d_follow(std::string_view record, std::size_t e, std::size_t limit) {
    std::size_t k = e;
    for (const char letter : {'n', 'd'}) {
      k = first_non_blank(record, k + 1, limit);
      if (k == limit || (record[k] | 0x20) != letter) return false;
    }
    return true;
  }

  // The first byte in [from, limit) that is neither a blank nor a tab, or
  // `limit`: blanks eight at a time, tabs (rare here) one by one.
  static std::size_t first_non_blank(std::string_view record, std::size_t from, std::size_t limit) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020;
    std::size_t k = from;
    for (;;) {
      while (k + sizeof(std::uint64_t) <= limit) {
        std::uint64_t word = 0;
        std::memcpy(&word, record.data() + k, sizeof word);
        const std::uint64_t other = word ^ kBlanks;
        if (other != 0) {
          const int bit = std::endian::native == std::endian::little ? std::countr_zero(other)
                                                                     : std::countl_zero(other);
          k += static_cast<std::size_t>(bit) / 8;
          break;
        }
        k += sizeof(std::uint64_t);
      }
      while (k < limit && record[k] == ' ') ++k;
      if (k == limit || record[k] != '\t') return k;
      ++k;
    }
  }

  bool read(std::string_view record);

  StatementBuilder statement_;  // its storage reused from line to line
};

}  // namespace numtab::check
