// Exact decimal rounding of a double, the ground of every real output
// conversion: the stored binary value is scaled by a power of ten and
// rounded in integer arithmetic, never through a printf approximation.
//
//   scaled_and_rounded(0.125, 2, Direction::nearest_even)   -> 12
//   scaled_and_rounded(0.125, 2, Direction::nearest_away)   -> 13
//   rounded_to_digits(1234.5678, 4, Direction::away)        -> {1235, 4}  0.1235E+04
//   rounded_to_digits(9.9996, 4, Direction::nearest_even)   -> {1000, 2}  carried to 0.1000E+02
//
// The 64-bit and 128-bit paths cover d up to 19 and ordinary exponents;
// ExactDecimal covers every double and any number of digits.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>

#include "record_io/layout.h"

namespace record_io::detail {

// How a magnitude is rounded: the rounding modes come down to these four
// once the sign of the value is known.
enum class Direction : std::uint8_t { nearest_even, nearest_away, away, toward_zero };

inline Direction direction_of(Rounding rounding, bool negative) {
  switch (rounding) {
    case Rounding::nearest_even:
      return Direction::nearest_even;
    case Rounding::nearest_away:
      return Direction::nearest_away;
    case Rounding::up:
      return negative ? Direction::toward_zero : Direction::away;
    case Rounding::down:
      return negative ? Direction::away : Direction::toward_zero;
    case Rounding::toward_zero:
      break;
  }
  return Direction::toward_zero;
}

// Whether a quotient whose remainder compares as `half` (<0, 0, >0) with
// half the divisor, and is `inexact`, goes up by one.
inline bool rounds_up(Direction direction, int half, bool inexact, bool odd) {
  switch (direction) {
    case Direction::nearest_even:
      return half > 0 || (half == 0 && odd);
    case Direction::nearest_away:
      return half >= 0 && inexact;
    case Direction::away:
      return inexact;
    case Direction::toward_zero:
      break;
  }
  return false;
}

inline constexpr std::uint64_t kPowersOfTen[] = {1,
                                                 10,
                                                 100,
                                                 1000,
                                                 10000,
                                                 100000,
                                                 1000000,
                                                 10000000,
                                                 100000000,
                                                 1000000000,
                                                 10000000000,
                                                 100000000000,
                                                 1000000000000,
                                                 10000000000000,
                                                 100000000000000,
                                                 1000000000000000,
                                                 10000000000000000,
                                                 100000000000000000,
                                                 1000000000000000000,
                                                 10000000000000000000u};
inline constexpr int kLargestPower = 19;

// The e of frexp for a finite nonzero magnitude, 2^(e-1) <= magnitude < 2^e,
// read from the bits: the conversions ask for it on every value.
inline int binary_exponent(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
  if (biased != 0) return biased - 1022;
  return std::bit_width(bits & ((std::uint64_t{1} << 52) - 1)) - 1074;  // subnormal
}

// How many decimal digits n has; 1 for 0.
inline int decimal_digits(std::uint64_t n) {
  // floor(bit_width * log10(2)) is the count or one below it.
  const int guess = (std::bit_width(n) * 1233) >> 12;
  return guess + (n >= kPowersOfTen[guess] ? 1 : 0) + (n == 0 ? 1 : 0);
}

// The general case of scaled_and_rounded, terms of 128 bits.
std::optional<std::uint64_t> scaled_and_rounded_wide(std::uint64_t m, int e, int k,
                                                     Direction direction);

// |value| * 10^k rounded to an integer in `direction`, computed exactly in
// integer arithmetic: a finite double is m * 2^e with an integer m below
// 2^53, so the product is the fraction
// (m * 10^max(k,0) * 2^max(e,0)) / (10^max(-k,0) * 2^max(-e,0)).
// nullopt when a term or the result does not fit (|k| > 19, |value| far
// from 10^-k); the caller then takes ExactDecimal.
inline std::optional<std::uint64_t> scaled_and_rounded(double magnitude, int k,
                                                       Direction direction) {
  if (k < -kLargestPower || k > kLargestPower) return std::nullopt;
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t m = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
  const int e = (biased == 0 ? 1 : biased) - 1075;
  if (m == 0) return 0;

  // The common case, a value of ordinary size and few digits: m * 10^k
  // fits in 64 bits and the division is by 2^s alone.
  std::uint64_t narrow = 0;
  if (k >= 0 && e < 0 && e > -64 && !__builtin_mul_overflow(m, kPowersOfTen[k], &narrow)) {
    const int s = -e;
    std::uint64_t quotient = narrow >> s;
    const std::uint64_t remainder = narrow & ((std::uint64_t{1} << s) - 1);
    const std::uint64_t half = std::uint64_t{1} << (s - 1);
    const int against_half = remainder < half ? -1 : remainder > half ? 1 : 0;
    if (rounds_up(direction, against_half, remainder != 0, (quotient & 1) != 0)) ++quotient;
    return quotient;
  }
  return scaled_and_rounded_wide(m, e, k, direction);
}

// A nonnegative value rounded to n significant digits, as 0.ddd * 10^exponent.
struct Rounded {
  std::uint64_t digits;  // n digits, or 0 for a zero
  int exponent;
};

// nullopt when n > 19 or the scaling does not fit in 128 bits.
inline std::optional<Rounded> rounded_to_digits(double magnitude, int n, Direction direction) {
  if (n > kLargestPower || n < 1) return std::nullopt;
  if (magnitude == 0.0) return Rounded{0, 0};
  const int binary = binary_exponent(magnitude);  // 2^(binary-1) <= magnitude < 2^binary
  // floor((binary - 1) * log10(2)): the decimal exponent, or one below it.
  int k = ((binary - 1) * 78913) >> 18;
  // Scaled by 10^(n-1-k), the value has n digits before its point when k
  // is its decimal exponent; otherwise k moves one step and the exact
  // value is rounded again (at most twice: the first guess is off by one
  // at most, and a value that rounds up to 10^n moves once).
  for (int attempt = 0; attempt < 3; ++attempt) {
    const auto scaled = scaled_and_rounded(magnitude, n - 1 - k, direction);
    if (!scaled) return std::nullopt;
    if (*scaled >= kPowersOfTen[n]) {
      ++k;
    } else if (*scaled < kPowersOfTen[n - 1]) {
      --k;
    } else {
      return Rounded{*scaled, k + 1};
    }
  }
  return std::nullopt;
}

// The exact decimal expansion of a finite double, 0.d1d2...dn * 10^exponent
// with d1 nonzero (none for a zero), then rounded where a conversion asks:
// the general path behind the 64-bit one, for any d and any exponent. A
// double has at most 767 significant decimal digits.
class ExactDecimal {
 public:
  static constexpr int kMaxDigits = 770;

  explicit ExactDecimal(double magnitude);

  // Keeps the digits of weight 10^(exponent - keep) and above, rounding
  // the rest away in `direction`; `keep` may be 0 or negative (everything
  // is rounded away, leaving 0 or one unit of that weight) or beyond the
  // digits held (nothing changes). A carry out of the first digit raises
  // the exponent.
  void round(int keep, Direction direction);

  bool zero() const { return count_ == 0; }
  int exponent() const { return exponent_; }
  // Digit i (0-based) of the mantissa, 0 past the digits held.
  int digit(int i) const { return i >= 0 && i < count_ ? digits_[i] - '0' : 0; }
  int count() const { return count_; }
  // The digits held, the first nonzero; no trailing zero.
  const char* data() const { return digits_; }

 private:
  char digits_[kMaxDigits + 8];
  int count_ = 0;
  int exponent_ = 0;
};

}  // namespace record_io::detail
