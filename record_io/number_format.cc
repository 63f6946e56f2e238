#include "record_io/number_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "record_io/detail/decimal_scaling.h"
#include "record_io/detail/field_text.h"

namespace record_io {
namespace {

using detail::binary_exponent;
using detail::decimal_digits;
using detail::fill;
using detail::kPowersOfTen;
using detail::put_non_finite;
using detail::Rounded;

// The conversions of this file round to nearest with ties to even; the
// other modes go through real_format.cc.
std::optional<std::uint64_t> scaled_and_rounded(double magnitude, int k) {
  return detail::scaled_and_rounded(magnitude, k, detail::Direction::nearest_even);
}

std::optional<Rounded> rounded_to_digits(double magnitude, int n) {
  return detail::rounded_to_digits(magnitude, n, detail::Direction::nearest_even);
}

// Fills a field from its last column towards its first. The caller has
// checked that what it puts fits the field.
class BackwardField {
 public:
  explicit BackwardField(std::span<char> out) : first_(out.data()), at_(out.data() + out.size()) {}

  void put(char c) { *--at_ = c; }
  void put(std::string_view text) {
    at_ -= text.size();
    std::copy(text.begin(), text.end(), at_);
  }
  // The last `count` decimal digits of n, leading zeros included; returns
  // the digits left, n / 10^count.
  std::uint64_t put_digits(std::uint64_t n, int count) {
    for (; count > 0; --count) {
      *--at_ = static_cast<char>('0' + n % 10);
      n /= 10;
    }
    return n;
  }
  // All the digits of n, none for 0.
  void put_all_digits(std::uint64_t n) {
    for (; n != 0; n /= 10) *--at_ = static_cast<char>('0' + n % 10);
  }
  // Blanks the columns not yet written.
  void blank_rest() { std::fill(first_, at_, ' '); }

 private:
  char* first_;
  char* at_;
};

// The exact decimal expansion of a double never has more than 1074
// fraction digits (2^-1074) nor more than 767 significant digits, so any
// digit asked for beyond kExactDigits is a zero: we format at most that
// many and pad with zeros, which keeps the work buffer on the stack
// whatever d is.
constexpr int kExactDigits = 1100;
// Sign, up to 309 integer digits, point, digits, "e-324".
constexpr std::size_t kWorkSize = 1 + 309 + 1 + kExactDigits + 8;

// Writes, right-justified, the numeric text made of an optional minus
// sign, an optional "0", the point, `fraction` followed by `zeros` more
// zero digits, then `tail`; all of it except the optional zero must fit,
// otherwise the field is asterisks. `integer` is empty when the integer
// part is zero, in which case the "0" is written only if it fits.
void put_number(bool minus, std::string_view integer, std::string_view fraction, int zeros,
                std::string_view tail, std::span<char> out) {
  const std::size_t w = out.size();
  const std::size_t needed = (minus ? 1 : 0) + integer.size() + 1 + fraction.size() +
                             static_cast<std::size_t>(zeros) + tail.size();
  if (needed > w) {
    fill(out, '*');
    return;
  }
  const bool leading_zero = integer.empty() && needed < w;
  auto at = out.begin();
  at = std::fill_n(at, w - needed - (leading_zero ? 1 : 0), ' ');
  if (minus) *at++ = '-';
  if (leading_zero) *at++ = '0';
  at = std::copy(integer.begin(), integer.end(), at);
  *at++ = '.';
  at = std::copy(fraction.begin(), fraction.end(), at);
  at = std::fill_n(at, zeros, '0');
  std::copy(tail.begin(), tail.end(), at);
}

bool all_zeros(std::string_view digits) {
  return digits.find_first_not_of("0.") == std::string_view::npos;
}

// A lower bound of the number of integer digits of |value| (|value| >= 1):
// |value| >= 2^(e - 1) and 0.30102 < log10(2).
int min_integer_digits(double magnitude) {
  const int e = binary_exponent(magnitude);
  return static_cast<int>((static_cast<long>(e - 1) * 30102) / 100000) + 1;
}

// |value| * 10^d rounded, placed as Fw.d places it: the d fraction
// digits, the point, the integer digits (an optional "0" when there are
// none), the sign.
void put_fixed(bool negative, std::uint64_t scaled, int d, std::span<char> out) {
  // No integer digit when the integer part is 0 (d is at most 19 here).
  const int integer_digits = scaled < kPowersOfTen[d] ? 0 : decimal_digits(scaled) - d;
  // A result that rounds to zero is written unsigned, as is -0.0.
  const bool minus = negative && scaled != 0;
  const auto needed = static_cast<std::size_t>((minus ? 1 : 0) + integer_digits + 1 + d);
  if (needed > out.size()) {
    fill(out, '*');
    return;
  }
  BackwardField field(out);
  const std::uint64_t integer = field.put_digits(scaled, d);
  field.put('.');
  if (integer_digits > 0) {
    field.put_all_digits(integer);
  } else if (needed < out.size()) {
    field.put('0');
  }
  if (minus) field.put('-');
  field.blank_rest();
}

// "D+03" up to 99, "+101" (no letter) from 100 on: a double's decimal
// exponent never reaches 1000.
constexpr std::size_t kExponentPartLength = 4;
void exponent_part(int exponent, char (&tail)[kExponentPartLength]) {
  const int e_abs = exponent < 0 ? -exponent : exponent;
  const char sign = exponent < 0 ? '-' : '+';
  if (e_abs <= 99) {
    tail[0] = 'D';
    tail[1] = sign;
    tail[2] = static_cast<char>('0' + e_abs / 10);
  } else {
    tail[0] = sign;
    tail[1] = static_cast<char>('0' + e_abs / 100);
    tail[2] = static_cast<char>('0' + e_abs / 10 % 10);
  }
  tail[3] = static_cast<char>('0' + e_abs % 10);
}

// The d mantissa digits of a value rounded to d significant digits and its
// exponent, placed as Dw.d places them: exponent part, digits, point, an
// optional "0", the sign. The caller has checked that d + 5 columns fit.
void put_exponent_form(bool minus, std::uint64_t mantissa, int d, int exponent,
                       std::span<char> out) {
  const auto needed = static_cast<std::size_t>((minus ? 1 : 0) + 1 + d) + kExponentPartLength;
  if (needed > out.size()) {
    fill(out, '*');
    return;
  }
  char tail[kExponentPartLength];
  exponent_part(exponent, tail);
  BackwardField field(out);
  field.put(std::string_view(tail, sizeof tail));
  field.put_digits(mantissa, d);
  field.put('.');
  if (needed < out.size()) field.put('0');
  if (minus) field.put('-');
  field.blank_rest();
}

// Fw.d beyond the 64-bit scaling (d above 19, |value| far from 10^-d):
// to_chars, exact too, out of line so that the common case keeps a small
// frame.
[[gnu::noinline]] void format_fixed_by_to_chars(bool negative, double magnitude, int d,
                                                std::span<char> out) {
  char work[kWorkSize];
  const int precision = std::min(d, kExactDigits);
  const auto result =
      std::to_chars(work, work + sizeof work, magnitude, std::chars_format::fixed, precision);
  const std::string_view text(work, static_cast<std::size_t>(result.ptr - work));
  // With no fraction digit asked for, to_chars writes no point.
  const std::size_t point = std::min(text.find('.'), text.size());
  std::string_view integer = text.substr(0, point);
  const std::string_view fraction = text.substr(std::min(point + 1, text.size()));
  if (integer == "0") integer = {};

  // A result that rounds to zero is written unsigned, as is -0.0.
  const bool minus = negative && !all_zeros(text);
  put_number(minus, integer, fraction, d - precision, {}, out);
}

// Dw.d beyond the 128-bit scaling (d above 19, exponents far from 0):
// to_chars, exact too, out of line like format_fixed_by_to_chars.
[[gnu::noinline]] void format_exponent_by_to_chars(bool minus, double magnitude, int d,
                                                   std::span<char> out) {
  char work[kWorkSize];
  // to_chars writes one digit before its point: d - 1 after it give the
  // d digits of the 0.ddd form, whose exponent is one more.
  const int precision = std::min(std::max(d - 1, 0), kExactDigits);
  const auto result =
      std::to_chars(work, work + sizeof work, magnitude, std::chars_format::scientific, precision);
  const std::string_view text(work, static_cast<std::size_t>(result.ptr - work));
  const std::size_t e_pos = text.find('e');
  std::string_view mantissa;  // the d digits, or fewer when the rest are zeros
  int exponent = 0;

  // The mantissa digits: the leading one and those after its point,
  // made contiguous by moving the leading digit onto the point.
  if (d > 0 && e_pos > 1) {
    work[1] = work[0];
    mantissa = std::string_view(work + 1, e_pos - 1);
  } else if (d > 0) {
    mantissa = text.substr(0, 1);
  }
  if (magnitude != 0.0) {
    const std::string_view e_text = text.substr(e_pos + 1);  // "+02", "-308"
    std::from_chars(e_text.data() + (e_text[0] == '+' ? 1 : 0), e_text.data() + e_text.size(),
                    exponent);
    ++exponent;
  }

  char tail[kExponentPartLength];
  exponent_part(exponent, tail);
  put_number(minus, {}, mantissa, d - static_cast<int>(mantissa.size()),
             std::string_view(tail, sizeof tail), out);
}

}  // namespace

void format_integer(std::int32_t value, std::span<char> out) {
  const bool negative = value < 0;
  const std::uint32_t magnitude =
      negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  const auto needed = static_cast<std::size_t>(decimal_digits(magnitude) + (negative ? 1 : 0));
  if (needed > out.size()) {
    fill(out, '*');
    return;
  }
  BackwardField field(out);
  field.put_digits(magnitude, decimal_digits(magnitude));
  if (negative) field.put('-');
  field.blank_rest();
}

void format_fixed(double value, int digits, std::span<char> out) {
  if (out.empty()) return;
  if (!std::isfinite(value)) {
    put_non_finite(value, false, out);
    return;
  }
  const int d = std::max(digits, 0);
  const double magnitude = std::fabs(value);
  // Even a zero needs the point and d digits; a value whose integer digits
  // alone fill the field can never fit. Both are settled before formatting
  // so that 1e300 in a narrow field costs nothing.
  const auto w = static_cast<long>(out.size());
  if (d >= w || (magnitude >= 1.0 && min_integer_digits(magnitude) + 1L + d > w)) {
    fill(out, '*');
    return;
  }

  const bool negative = std::signbit(value);
  if (const auto scaled = scaled_and_rounded(magnitude, d)) {
    put_fixed(negative, *scaled, d, out);
    return;
  }

  format_fixed_by_to_chars(negative, magnitude, d, out);
}

// A zero d has no mantissa digit to show: the field is then "0." and the
// exponent of the value rounded to one significant digit (9.6 -> "0.D+02").
void format_exponent(double value, int digits, std::span<char> out) {
  if (out.empty()) return;
  if (!std::isfinite(value)) {
    put_non_finite(value, false, out);
    return;
  }
  const int d = std::max(digits, 0);
  // The point, d digits and a four-character exponent part at least.
  if (static_cast<long>(d) + 5 > static_cast<long>(out.size())) {
    fill(out, '*');
    return;
  }

  const double magnitude = std::fabs(value);
  const bool minus = std::signbit(value) && magnitude != 0.0;
  // A zero d still rounds the value to one digit for its exponent.
  if (const auto rounded = rounded_to_digits(magnitude, std::max(d, 1))) {
    put_exponent_form(minus, d > 0 ? rounded->digits : 0, d, rounded->exponent, out);
    return;
  }

  format_exponent_by_to_chars(minus, magnitude, d, out);
}

}  // namespace record_io
