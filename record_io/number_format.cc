#include "record_io/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace record_io {
namespace {

// The exact decimal expansion of a double never has more than 1074
// fraction digits (2^-1074) nor more than 767 significant digits, so any
// digit asked for beyond kExactDigits is a zero: we format at most that
// many and pad with zeros, which keeps the work buffer on the stack
// whatever d is.
constexpr int kExactDigits = 1100;
// Sign, up to 309 integer digits, point, digits, "e-324".
constexpr std::size_t kWorkSize = 1 + 309 + 1 + kExactDigits + 8;

void fill(std::span<char> out, char c) {
  std::fill(out.begin(), out.end(), c);
}

// Right-justifies `text` in the field, or keeps its first w characters
// when it is longer than the field.
void put_right(std::string_view text, std::span<char> out) {
  const std::size_t w = out.size();
  if (text.size() >= w) {
    std::copy_n(text.begin(), w, out.begin());
    return;
  }
  const std::size_t blanks = w - text.size();
  fill(out.first(blanks), ' ');
  std::copy(text.begin(), text.end(), out.begin() + static_cast<std::ptrdiff_t>(blanks));
}

void put_non_finite(double value, std::span<char> out) {
  if (std::isnan(value)) {
    put_right("NaN", out);  // a NaN's sign bit means nothing to a reader
  } else {
    put_right(value < 0 ? "-Infinity" : "Infinity", out);
  }
}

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
  int e = 0;
  std::frexp(magnitude, &e);
  return static_cast<int>((static_cast<long>(e - 1) * 30102) / 100000) + 1;
}

}  // namespace

void format_integer(std::int32_t value, std::span<char> out) {
  char digits[12];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  const std::string_view text(digits, static_cast<std::size_t>(result.ptr - digits));
  if (text.size() > out.size()) {
    fill(out, '*');
  } else {
    put_right(text, out);
  }
}

void format_fixed(double value, int digits, std::span<char> out) {
  if (out.empty()) return;
  if (!std::isfinite(value)) {
    put_non_finite(value, out);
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
  const bool minus = std::signbit(value) && !all_zeros(text);
  put_number(minus, integer, fraction, d - precision, {}, out);
}

// A zero d has no mantissa digit to show: the field is then "0." and the
// exponent of the value rounded to one significant digit (9.6 -> "0.D+02").
void format_exponent(double value, int digits, std::span<char> out) {
  if (out.empty()) return;
  if (!std::isfinite(value)) {
    put_non_finite(value, out);
    return;
  }
  const int d = std::max(digits, 0);
  // The point, d digits and a four-character exponent part at least.
  if (static_cast<long>(d) + 5 > static_cast<long>(out.size())) {
    fill(out, '*');
    return;
  }

  const double magnitude = std::fabs(value);
  char work[kWorkSize];
  // to_chars writes one digit before its point: d - 1 after it give the d
  // digits of the 0.ddd form, whose exponent is one more.
  const int precision = std::min(std::max(d - 1, 0), kExactDigits);
  const auto result =
      std::to_chars(work, work + sizeof work, magnitude, std::chars_format::scientific, precision);
  const std::string_view text(work, static_cast<std::size_t>(result.ptr - work));
  const std::size_t e_pos = text.find('e');

  // The mantissa digits: the leading one and those after its point,
  // made contiguous by moving the leading digit onto the point.
  std::string_view mantissa;
  if (d > 0 && e_pos > 1) {
    work[1] = work[0];
    mantissa = std::string_view(work + 1, e_pos - 1);
  } else if (d > 0) {
    mantissa = text.substr(0, 1);
  }

  int exponent = 0;
  if (magnitude != 0.0) {
    const std::string_view e_text = text.substr(e_pos + 1);  // "+02", "-308"
    std::from_chars(e_text.data() + (e_text[0] == '+' ? 1 : 0), e_text.data() + e_text.size(),
                    exponent);
    ++exponent;
  }

  // "D+03" up to 99, "+101" (no letter) from 100 on: a double's decimal
  // exponent never reaches 1000.
  const int e_abs = exponent < 0 ? -exponent : exponent;
  char tail[4];
  if (e_abs <= 99) {
    tail[0] = 'D';
    tail[1] = exponent < 0 ? '-' : '+';
    tail[2] = static_cast<char>('0' + e_abs / 10);
    tail[3] = static_cast<char>('0' + e_abs % 10);
  } else {
    tail[0] = exponent < 0 ? '-' : '+';
    tail[1] = static_cast<char>('0' + e_abs / 100);
    tail[2] = static_cast<char>('0' + e_abs / 10 % 10);
    tail[3] = static_cast<char>('0' + e_abs % 10);
  }

  const bool minus = std::signbit(value) && magnitude != 0.0;
  put_number(minus, {}, mantissa, d - static_cast<int>(mantissa.size()),
             std::string_view(tail, sizeof tail), out);
}

}  // namespace record_io
