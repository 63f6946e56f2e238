#include "record_io/number_parse.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>

#include "record_io/detail/decimal_scaling.h"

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

// Eight bytes of a field at once, the first in the lowest byte: that is
// the load's own order on little-endian processors; elsewhere the fields
// are read byte by byte.
constexpr bool kWordAtATime = std::endian::native == std::endian::little;

std::uint64_t load_eight(const char* at) {
  std::uint64_t chunk = 0;
  std::memcpy(&chunk, at, sizeof chunk);
  return chunk;
}

// How many of the chunk's bytes, from the first, are `byte`.
int leading_bytes_equal(std::uint64_t chunk, char byte) {
  const std::uint64_t differing = chunk ^ (0x0101010101010101 * static_cast<unsigned char>(byte));
  return differing == 0 ? 8 : std::countr_zero(differing) / 8;
}

// How many of the chunk's bytes, from the first, are decimal digits. A
// byte is a digit when its high half is 3 and adding 6 leaves it 3; a
// carry out of a byte that is not a digit only reaches later bytes.
int leading_digits(std::uint64_t chunk) {
  constexpr std::uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0;
  const std::uint64_t highs = chunk & kHighHalves;
  const std::uint64_t highs_plus_six = (chunk + 0x0606060606060606) & kHighHalves;
  const std::uint64_t not_digits = (highs | (highs_plus_six >> 4)) ^ 0x3333333333333333;
  return not_digits == 0 ? 8 : std::countr_zero(not_digits) / 8;
}

// The number that the first n (1 to 8) bytes of the chunk make as
// digits, the first the most significant: the digits are moved to the
// top behind zeros, then read as pairs, quadruples and the whole, each
// by one multiplication.
std::uint64_t value_of_digits(std::uint64_t chunk, int n) {
  constexpr std::uint64_t kZeros = 0x3030303030303030;
  if (n < 8) chunk = (chunk << (64 - 8 * n)) | (kZeros >> (8 * n));
  chunk -= kZeros;
  chunk = chunk * 10 + (chunk >> 8);  // each even byte: two digits' value
  constexpr std::uint64_t kPairs = 0x000000FF000000FF;
  const std::uint64_t low = (chunk & kPairs) * (100 + (std::uint64_t{1'000'000} << 32));
  const std::uint64_t high = ((chunk >> 16) & kPairs) * (1 + (std::uint64_t{10'000} << 32));
  return (low + high) >> 32;
}

// The digits read so far: their value and their count, leading zeros
// included.
struct DigitRun {
  std::uint64_t integer = 0;
  long total = 0;
};

// Adds the run of digits from `at` to `run` and returns where it ends;
// nullptr past 19 digits, which a 64-bit integer may not hold. Works on
// local copies: through references, every byte read might alias them.
[[gnu::always_inline]] inline const char* add_digit_run(const char* at, const char* end,
                                                        DigitRun& run) {
  std::uint64_t integer = run.integer;
  long total = run.total;
  if constexpr (kWordAtATime) {
    while (end - at >= 8) {
      const std::uint64_t chunk = load_eight(at);
      const int n = leading_digits(chunk);
      if (n == 0) break;
      total += n;
      if (total > kIntegerDigits) return nullptr;
      integer = integer * detail::kPowersOfTen[n] + value_of_digits(chunk, n);
      at += n;
      if (n < 8) {
        run = {integer, total};
        return at;
      }
    }
  }
  for (; at != end && is_digit(*at); ++at) {
    if (++total > kIntegerDigits) return nullptr;
    integer = integer * 10 + static_cast<unsigned>(*at - '0');
  }
  run = {integer, total};
  return at;
}

// Past the blanks from `at`.
const char* skip_blanks(const char* at, const char* end) {
  if constexpr (kWordAtATime) {
    while (end - at >= 8) {
      const int n = leading_bytes_equal(load_eight(at), ' ');
      at += n;
      if (n < 8) return at;
    }
  }
  while (at != end && *at == ' ') ++at;
  return at;
}

// The usual field: blanks, an optional sign, at most 19 digits with at
// most one point, an optional exponent (letter or sign, up to 4 digits),
// blanks; read when its value is a zero or one that exact_product makes.
// nullopt for anything else, which the general scan then reads or refuses.
std::optional<double> parse_plain(std::string_view field, int digits, int scale) {
  const char* at = field.data();
  const char* const end = at + field.size();
  at = skip_blanks(at, end);
  bool negative = false;
  if (at != end && is_sign(*at)) negative = *at++ == '-';

  DigitRun digits_read;
  long point = -1;
  at = add_digit_run(at, end, digits_read);
  if (at == nullptr) return std::nullopt;
  if (at != end && *at == '.') {
    point = digits_read.total;
    at = add_digit_run(at + 1, end, digits_read);
    if (at == nullptr) return std::nullopt;
  }
  const auto [integer, total] = digits_read;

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

// Any field that parse_plain leaves: long mantissas, long exponents,
// values beyond an exact product, and errors. Out of line, so that its
// large frame is not paid by the usual field.
[[gnu::noinline]] std::optional<double> parse_general(std::string_view field, int digits,
                                                      int scale) {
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
  return parse_general(field, digits, scale);
}

}  // namespace record_io
