#include "record_io/detail/decimal_scaling.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace record_io::detail {
namespace {

// 128-bit integers hold m * 10^k exactly for a 53-bit m and k <= 19.
__extension__ typedef unsigned __int128 Wide;

int bit_width(Wide n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<std::uint64_t>(n));
}

}  // namespace

std::optional<std::uint64_t> scaled_and_rounded_wide(std::uint64_t m, int e, int k,
                                                     Direction direction) {
  Wide numerator = Wide{m} * kPowersOfTen[std::max(k, 0)];  // below 2^117
  const std::uint64_t divisor_ten = kPowersOfTen[std::max(-k, 0)];
  if (e >= 0) {
    if (bit_width(numerator) + e > 127) return std::nullopt;
    numerator <<= e;
  }
  const int shift = std::max(-e, 0);
  Wide quotient;
  Wide remainder;
  Wide divisor;
  if (divisor_ten == 1) {
    // A power of two: shifts, no division.
    if (shift > 120) {
      // numerator < 2^117 is below half the divisor: nothing is left but
      // what a rounding away from zero makes of a nonzero value.
      return rounds_up(direction, -1, true, false) ? 1 : 0;
    }
    divisor = Wide{1} << shift;
    quotient = numerator >> shift;
    remainder = numerator & (divisor - 1);
  } else {
    if (std::bit_width(divisor_ten) + shift > 127) return std::nullopt;
    divisor = Wide{divisor_ten} << shift;
    // N / (t * 2^s) is (N >> s) / t, the remainder (N >> s) % t shifted
    // back with the bits the shift dropped: a 64-bit division when N >> s
    // fits, as it does for every value of ordinary size.
    const Wide high = numerator >> shift;
    const Wide dropped = numerator - (high << shift);
    if (high >> 64 == 0) {
      const auto narrow = static_cast<std::uint64_t>(high);
      quotient = narrow / divisor_ten;
      remainder = (Wide{narrow % divisor_ten} << shift) | dropped;
    } else {
      quotient = numerator / divisor;
      remainder = numerator % divisor;
    }
  }
  const Wide rest = divisor - remainder;  // remainder < divisor
  const int against_half = remainder < rest ? -1 : remainder > rest ? 1 : 0;
  if (rounds_up(direction, against_half, remainder != 0, (quotient & 1) != 0)) ++quotient;
  if (quotient >> 64 != 0) return std::nullopt;
  return static_cast<std::uint64_t>(quotient);
}

ExactDecimal::ExactDecimal(double magnitude) {
  if (magnitude == 0.0) return;
  // With more digits asked for than a double ever has, to_chars writes
  // the exact expansion and rounds nothing: "d.ddd...e+XX".
  char text[kMaxDigits + 16];
  const auto result = std::to_chars(text, text + sizeof text, magnitude,
                                    std::chars_format::scientific, kMaxDigits - 1);
  const char* const e_at = std::find(text, result.ptr, 'e');
  digits_[count_++] = text[0];
  for (const char* at = text + 2; at < e_at; ++at) digits_[count_++] = *at;
  while (count_ > 0 && digits_[count_ - 1] == '0') --count_;
  int power = 0;
  const char* exponent_text = e_at + 1;
  if (*exponent_text == '+') ++exponent_text;
  std::from_chars(exponent_text, result.ptr, power);
  exponent_ = power + 1;
}

void ExactDecimal::round(int keep, Direction direction) {
  if (count_ == 0 || keep >= count_) return;
  // What is rounded away, against half a unit of the last digit kept.
  int against_half = -1;
  if (keep >= 0) {
    const int first = digits_[keep] - '0';
    against_half = first < 5 ? -1 : first > 5 ? 1 : (keep + 1 < count_ ? 1 : 0);
  }
  const bool odd = keep > 0 && (digits_[keep - 1] - '0') % 2 != 0;
  const bool up = rounds_up(direction, against_half, true, odd);
  if (keep <= 0) {
    // Nothing kept: zero, or one unit of weight 10^(exponent - keep).
    if (up) {
      exponent_ = exponent_ - keep + 1;
      digits_[0] = '1';
      count_ = 1;
    } else {
      count_ = 0;
      exponent_ = 0;
    }
    return;
  }
  count_ = keep;
  if (up) {
    int i = count_ - 1;
    while (i >= 0 && digits_[i] == '9') --i;
    if (i < 0) {
      // 0.99...9 carried to 0.1 of the next power.
      digits_[0] = '1';
      count_ = 1;
      ++exponent_;
      return;
    }
    ++digits_[i];
    count_ = i + 1;
  }
  while (count_ > 0 && digits_[count_ - 1] == '0') --count_;
}

}  // namespace record_io::detail
