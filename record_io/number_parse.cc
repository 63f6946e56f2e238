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
// 19 decimal digits always fit in 64 bits.
constexpr long kIntegerDigits = 19;

// Every power of ten up to 10^22 is a double exactly (5^22 < 2^53).
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr long kLargestExactPower = 22;

// integer * 10^scale when one multiplication or division makes it
// exactly: both operands are doubles exactly (an integer up to 2^53 and a
// power of ten up to 10^22), and IEEE arithmetic rounds the one operation
// to nearest, ties to even, as the conversion must. Nearly every field
// (up to 15 significant digits and a modest exponent) is made so; the
// rest go through the general conversion.
std::optional<double> exact_product(std::uint64_t integer, long scale) {
  if (integer > (std::uint64_t{1} << 53) || scale < -kLargestExactPower ||
      scale > kLargestExactPower) {
    return std::nullopt;
  }
  const auto significand = static_cast<double>(integer);
  return scale >= 0 ? significand * kExactPowersOfTen[scale]
                    : significand / kExactPowersOfTen[-scale];
}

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

// The usual field: blanks, an optional sign, at most 19 digits with at
// most one point, an optional exponent (letter or sign, up to 4 digits),
// blanks; read when its value is a zero or one that exact_product makes.
// nullopt for anything else, which the general scan then reads or refuses.
std::optional<double> parse_plain(std::string_view field, int digits, int scale) {
  const char* at = field.data();
  const char* const end = at + field.size();
  while (at != end && *at == ' ') ++at;
  bool negative = false;
  if (at != end && is_sign(*at)) negative = *at++ == '-';

  std::uint64_t integer = 0;
  long total = 0;  // digits, leading zeros included
  long point = -1;
  for (; at != end; ++at) {
    if (is_digit(*at)) {
      if (++total > kIntegerDigits) return std::nullopt;
      integer = integer * 10 + static_cast<unsigned>(*at - '0');
    } else if (*at == '.' && point < 0) {
      point = total;
    } else {
      break;
    }
  }

  // Without an exponent the scale factor divides by 10^k.
  long exponent = -scale;
  // A sign opens the exponent only after a digit or the point ("-+3" is
  // an error, left to the general scan).
  if (at != end && (is_exponent_letter(*at) || (is_sign(*at) && (total > 0 || point >= 0)))) {
    exponent = 0;
    if (is_exponent_letter(*at)) ++at;
    bool exponent_negative = false;
    if (at != end && is_sign(*at)) exponent_negative = *at++ == '-';
    // Four digits at most: a longer exponent leaves a digit unread below.
    for (int n = 0; n < 4 && at != end && is_digit(*at); ++n, ++at) {
      exponent = exponent * 10 + (*at - '0');
    }
    if (exponent_negative) exponent = -exponent;
  }
  while (at != end && *at == ' ') ++at;
  if (at != end) return std::nullopt;

  // No digit at all reads as +0.0; zero digits keep their sign.
  if (integer == 0) return total > 0 && negative ? -0.0 : 0.0;
  // Without a point, the last d digits are the fraction.
  if (point < 0) point = total - std::max(digits, 0);
  const auto value = exact_product(integer, exponent + point - total);
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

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

std::optional<std::int32_t> parse_based(std::string_view field, int bits_per_digit) {
  const unsigned base = 1u << bits_per_digit;
  std::uint64_t value = 0;
  for (const char c : field) {
    if (c == ' ') continue;
    unsigned digit = base;
    if (is_digit(c)) {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    }
    if (digit >= base) return std::nullopt;
    value = (value << bits_per_digit) | digit;
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<bool> parse_logical(std::string_view field) {
  std::size_t at = field.find_first_not_of(' ');
  if (at != std::string_view::npos && field[at] == '.') ++at;
  if (at >= field.size()) return std::nullopt;
  switch (field[at]) {
    case 'T':
    case 't':
      return true;
    case 'F':
    case 'f':
      return false;
    default:
      return std::nullopt;
  }
}

// A field without any mantissa digit reads as +0.0; a field whose digits
// are all zeros keeps its sign ("-0.0" gives -0.0), and so does a value
// too small for a double. Neither sign shows when written out again.
std::optional<double> parse_real(std::string_view field, int digits, int scale) {
  if (const auto value = parse_plain(field, digits, scale)) return value;

  enum class State { mantissa, exponent_start, exponent_digits };
  State state = State::mantissa;
  bool negative = false;
  bool started = false;  // a sign, digit or point of the mantissa has been seen
  Mantissa m;
  bool exponent_negative = false;
  long exponent = 0;
  bool has_exponent = false;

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
          has_exponent = true;
        } else if (is_exponent_letter(c)) {
          state = State::exponent_start;
          has_exponent = true;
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
  long written_exponent = exponent_negative ? -exponent : exponent;
  if (!has_exponent) written_exponent = -static_cast<long>(scale);
  long power = written_exponent + (point - m.total) + (m.significant - m.kept);
  power = std::clamp(power, -2 * kExponentLimit, 2 * kExponentLimit);

  char text[1 + kKeptDigits + 1 + 2 + 12];
  char* at = text;
  if (negative) *at++ = '-';
  at = std::copy_n(m.digits, m.kept, at);
  *at++ = 'e';
  at = std::to_chars(at, text + sizeof text, power).ptr;

  double value = 0.0;
  const auto result = std::from_chars(text, at, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large is an error, too small is a zero: the value is below 1
    // when its first digit stands after the point.
    if (m.kept + power > 0) return std::nullopt;
    return negative ? -0.0 : 0.0;
  }
  if (result.ec != std::errc{}) return std::nullopt;
  return value;
}

}  // namespace record_io
