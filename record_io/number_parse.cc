#include "record_io/number_parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

namespace record_io {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_sign(char c) {
  return c == '+' || c == '-';
}
bool is_exponent_letter(char c) {
  switch (c) {
    case 'E':
    case 'e':
    case 'D':
    case 'd':
    case 'Q':
    case 'q':
      return true;
    default:
      return false;
  }
}

// A decimal number needs at most 768 significant digits to be rounded
// correctly to a double; keeping more, plus one sticky nonzero digit for
// whatever nonzero digits were dropped, rounds exactly like the whole
// string however long the field is.
constexpr int kKeptDigits = 800;
// Beyond this, any exponent already gives infinity or zero: saturating
// there keeps the arithmetic in range for fields of any length.
constexpr long kExponentLimit = 1'000'000;

// The significant digits of a mantissa and where its point stands.
struct Mantissa {
  char digits[kKeptDigits + 1];
  int kept = 0;          // digits stored, the sticky one included
  long significant = 0;  // digits from the first nonzero one on
  long total = 0;        // every digit, leading zeros included
  long before_point = -1;
  bool dropped_nonzero = false;

  void add(char c) {
    ++total;
    if (significant == 0 && c == '0') return;
    ++significant;
    if (kept < kKeptDigits) {
      digits[kept++] = c;
    } else if (c != '0') {
      dropped_nonzero = true;
    }
  }
};

}  // namespace

std::optional<std::int32_t> parse_integer(std::string_view field) {
  constexpr std::int64_t kMaxMagnitude = 2147483648;  // of -2147483648
  bool negative = false;
  bool started = false;  // a sign or a digit has been seen
  std::int64_t magnitude = 0;
  for (const char c : field) {
    if (c == ' ') continue;
    if (is_sign(c) && !started) {
      negative = c == '-';
    } else if (is_digit(c)) {
      magnitude = magnitude * 10 + (c - '0');
      if (magnitude > kMaxMagnitude) return std::nullopt;
    } else {
      return std::nullopt;
    }
    started = true;
  }
  if (!negative && magnitude == kMaxMagnitude) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

// A field without any mantissa digit reads as +0.0; a field whose digits
// are all zeros keeps its sign ("-0.0" gives -0.0), and so does a value
// too small for a double. Neither sign shows when written out again.
std::optional<double> parse_real(std::string_view field, int digits) {
  enum class State { mantissa, exponent_start, exponent_digits };
  State state = State::mantissa;
  bool negative = false;
  bool started = false;  // a sign, digit or point of the mantissa has been seen
  Mantissa m;
  bool exponent_negative = false;
  long exponent = 0;

  for (const char c : field) {
    if (c == ' ') continue;
    switch (state) {
      case State::mantissa:
        if (is_digit(c)) {
          m.add(c);
        } else if (c == '.') {
          if (m.before_point >= 0) return std::nullopt;
          m.before_point = m.total;
        } else if (is_sign(c) && !started) {
          negative = c == '-';
        } else if (is_sign(c) && (m.total > 0 || m.before_point >= 0)) {
          // "1.5+3": after the mantissa a sign opens the exponent; right
          // after the leading sign ("--1") it is an error.
          exponent_negative = c == '-';
          state = State::exponent_digits;
        } else if (is_exponent_letter(c)) {
          state = State::exponent_start;
        } else {
          return std::nullopt;
        }
        started = true;
        break;
      case State::exponent_start:
        if (is_sign(c)) {
          exponent_negative = c == '-';
          state = State::exponent_digits;
          break;
        }
        [[fallthrough]];
      case State::exponent_digits:
        if (!is_digit(c)) return std::nullopt;
        exponent = std::min(exponent * 10 + (c - '0'), kExponentLimit);
        state = State::exponent_digits;
        break;
    }
  }

  if (m.significant == 0) {
    if (m.total == 0) return 0.0;
    return negative ? -0.0 : 0.0;
  }

  // Without a point, the last d digits are the fraction.
  const long point = m.before_point >= 0 ? m.before_point : m.total - std::max(digits, 0);
  if (m.dropped_nonzero) m.digits[m.kept++] = '1';
  // value = (kept digits as an integer) * 10^scale
  long scale =
      (exponent_negative ? -exponent : exponent) + (point - m.total) + (m.significant - m.kept);
  scale = std::clamp(scale, -2 * kExponentLimit, 2 * kExponentLimit);

  char text[1 + kKeptDigits + 1 + 2 + 12];
  char* at = text;
  if (negative) *at++ = '-';
  at = std::copy_n(m.digits, m.kept, at);
  *at++ = 'e';
  at = std::to_chars(at, text + sizeof text, scale).ptr;

  double value = 0.0;
  const auto result = std::from_chars(text, at, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large is an error, too small is a zero: the value is below 1
    // when its first digit stands after the point.
    if (m.kept + scale > 0) return std::nullopt;
    return negative ? -0.0 : 0.0;
  }
  if (result.ec != std::errc{}) return std::nullopt;
  return value;
}

}  // namespace record_io
