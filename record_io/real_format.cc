#include "record_io/real_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "record_io/detail/decimal_scaling.h"
#include "record_io/detail/field_text.h"
#include "record_io/number_format.h"

namespace record_io {
namespace {

using detail::Direction;
using detail::fill;
using detail::put_non_finite;

// A rounded result, 0.d1d2...dn * 10^exponent: digits past the n held
// are zeros; no digit at all is a zero.
struct Digits {
  const char* text = nullptr;
  int count = 0;
  int exponent = 0;

  bool zero() const { return count == 0; }
  int at(int i) const { return i >= 0 && i < count ? text[i] - '0' : 0; }
};

// Where a result's digits live: a few bytes for the 64-bit path, the
// whole expansion for the exact one (made only when needed).
struct DigitStore {
  char small[24];
  std::optional<detail::ExactDecimal> exact;

  Digits from_exact() const { return Digits{exact->data(), exact->count(), exact->exponent()}; }
};

// The value rounded to n significant digits (n >= 1).
Digits round_significant(double magnitude, int n, Direction direction, DigitStore& store) {
  if (magnitude == 0.0) return {};
  if (const auto rounded = detail::rounded_to_digits(magnitude, n, direction)) {
    std::uint64_t value = rounded->digits;
    for (int i = n - 1; i >= 0; --i, value /= 10) {
      store.small[i] = static_cast<char>('0' + value % 10);
    }
    return Digits{store.small, n, rounded->exponent};
  }
  store.exact.emplace(magnitude);
  store.exact->round(n, direction);
  return store.from_exact();
}

// The value rounded to `places` digits after its point (places may be
// negative).
Digits round_places(double magnitude, int places, Direction direction, DigitStore& store) {
  if (magnitude == 0.0) return {};
  if (const auto scaled = detail::scaled_and_rounded(magnitude, places, direction)) {
    std::uint64_t value = *scaled;
    if (value == 0) return {};
    const int n = detail::decimal_digits(value);
    for (int i = n - 1; i >= 0; --i, value /= 10) {
      store.small[i] = static_cast<char>('0' + value % 10);
    }
    return Digits{store.small, n, n - places};
  }
  store.exact.emplace(magnitude);
  store.exact->round(store.exact->exponent() + places, direction);
  return store.from_exact();
}

// The sign (none when `sign` is 0) and, when no integer digit stands and
// a column is left for it, the optional "0", right-justified before the
// `needed` columns of the rest. Returns where the integer digits go.
char* put_lead(std::span<char> out, long needed, char sign, int integer_digits) {
  const long w = static_cast<long>(out.size());
  const bool leading_zero = integer_digits == 0 && needed < w;
  char* at = std::fill_n(out.data(), w - needed - (leading_zero ? 1 : 0), ' ');
  if (sign != 0) *at++ = sign;
  if (leading_zero) *at++ = '0';
  return at;
}

// Fixed-point text of a result with d digits after the point: the sign,
// the integer digits (an optional "0" when there are none), the point,
// the fraction; asterisks when it does not fit.
void put_fixed_text(bool negative, bool plus, const Digits& r, int d, std::span<char> out) {
  const char sign = negative && !r.zero() ? '-' : plus ? '+' : 0;
  const int integer_digits = r.zero() ? 0 : std::max(r.exponent, 0);
  const long needed = (sign != 0 ? 1 : 0) + integer_digits + 1L + d;
  if (needed > static_cast<long>(out.size())) {
    fill(out, '*');
    return;
  }
  char* at = put_lead(out, needed, sign, integer_digits);
  // Digit i of the mantissa weighs 10^(exponent - 1 - i).
  const int first = r.exponent - integer_digits;
  for (int t = 0; t < integer_digits; ++t) *at++ = static_cast<char>('0' + r.at(first + t));
  *at++ = '.';
  for (int j = 0; j < d; ++j) *at++ = static_cast<char>('0' + r.at(r.exponent + j));
}

// Where the digits of an exponent form stand.
struct ExponentShape {
  int integer_digits;   // before the point; 0: an optional "0"
  int leading_zeros;    // zeros after the point before the first digit
  int fraction_digits;  // after the point, the leading zeros included
  int shown_exponent;
  char letter;          // 'E' or 'D'
  int exponent_digits;  // e; 0: two digits after the letter, three without it
};

// The exponent part's length, or 0 when the exponent does not fit it.
int exponent_length(int exponent, int e) {
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (e == 0) return magnitude <= 999 ? 4 : 0;
  if (e < 10 && magnitude >= static_cast<int>(detail::kPowersOfTen[e])) return 0;
  return e + 2;
}

void put_exponent_part(int exponent, char letter, int e, char* at) {
  const int magnitude = exponent < 0 ? -exponent : exponent;
  const char sign = exponent < 0 ? '-' : '+';
  int count = e;
  if (e == 0) {
    count = magnitude <= 99 ? 2 : 3;
    if (count == 2) *at++ = letter;
  } else {
    *at++ = letter;
  }
  *at++ = sign;
  int rest = magnitude;
  for (int i = count - 1; i >= 0; --i, rest /= 10) at[i] = static_cast<char>('0' + rest % 10);
}

void put_exponent_text(bool negative, bool plus, const Digits& r, ExponentShape shape,
                       std::span<char> out) {
  const char sign = negative && !r.zero() ? '-' : plus ? '+' : 0;
  if (r.zero()) shape.shown_exponent = 0;
  // A zero shows a single "0" where a value shows its integer digits.
  const int integer_digits = r.zero() ? std::min(shape.integer_digits, 1) : shape.integer_digits;
  const int tail = exponent_length(shape.shown_exponent, shape.exponent_digits);
  const long needed = (sign != 0 ? 1 : 0) + integer_digits + 1L + shape.fraction_digits + tail;
  if (tail == 0 || needed > static_cast<long>(out.size())) {
    fill(out, '*');
    return;
  }
  char* at = put_lead(out, needed, sign, integer_digits);
  for (int t = 0; t < integer_digits; ++t) *at++ = static_cast<char>('0' + r.at(t));
  *at++ = '.';
  for (int j = 0; j < shape.fraction_digits; ++j) {
    const int i = integer_digits + j - shape.leading_zeros;
    *at++ = static_cast<char>('0' + (j < shape.leading_zeros ? 0 : r.at(i)));
  }
  put_exponent_part(shape.shown_exponent, shape.letter, shape.exponent_digits, at);
}

// Ew.d[Ee] and Dw.d under the scale factor k: with k <= 0 the form
// 0.(|k| zeros)ddd and d + k significant digits, with 0 < k < d + 2 k
// digits before the point and d - k + 1 after it; the exponent is
// lowered by k either way. The caller has checked k.
void put_e_form(bool negative, double magnitude, const RealEdit& edit, char letter,
                std::span<char> out) {
  const int d = std::max(edit.digits, 0);
  const int k = edit.scale;
  const Direction direction = detail::direction_of(edit.rounding, negative);
  // d = 0 shows no digit but still takes its exponent from the value
  // rounded to one digit ("0.E+02" for 9.6).
  const int significant = k > 0 ? d + 1 : std::max(d + k, 1);
  DigitStore store;
  const Digits r = round_significant(magnitude, significant, direction, store);
  ExponentShape shape{};
  shape.integer_digits = k > 0 ? k : 0;
  shape.leading_zeros = k > 0 ? 0 : -k;
  shape.fraction_digits = k > 0 ? d - k + 1 : d;
  shape.shown_exponent = r.exponent - k;
  shape.letter = letter;
  shape.exponent_digits = edit.exponent_digits;
  put_exponent_text(negative, edit.plus, r, shape, out);
}

// ESw.d[Ee]: one nonzero digit before the point and d after it.
void put_es_form(bool negative, double magnitude, const RealEdit& edit, std::span<char> out) {
  const int d = std::max(edit.digits, 0);
  DigitStore store;
  const Digits r =
      round_significant(magnitude, d + 1, detail::direction_of(edit.rounding, negative), store);
  put_exponent_text(negative, edit.plus, r,
                    ExponentShape{1, 0, d, r.exponent - 1, 'E', edit.exponent_digits}, out);
}

// One to three digits before the point, so that the exponent is a
// multiple of three, for a value whose decimal exponent (0.ddd form) is
// `exponent`.
int engineering_integer_digits(int exponent) {
  return ((exponent - 1) % 3 + 3) % 3 + 1;
}

// ENw.d[Ee]: 1 <= mantissa < 1000, the exponent a multiple of three, d
// digits after the point. How many digits stand before the point depends
// on the exponent, which rounding may raise: 999.96 with d = 1 becomes
// 1.0E+03, rounded again with one integer digit.
void put_en_form(bool negative, double magnitude, const RealEdit& edit, std::span<char> out) {
  const int d = std::max(edit.digits, 0);
  const Direction direction = detail::direction_of(edit.rounding, negative);
  DigitStore store;
  Digits r;
  int integer_digits = 1;
  if (magnitude != 0.0) {
    // The exponent before rounding: rounding to one digit never lowers it.
    const Digits guess = round_significant(magnitude, 1, Direction::toward_zero, store);
    integer_digits = engineering_integer_digits(guess.exponent);
    r = round_significant(magnitude, integer_digits + d, direction, store);
    if (r.exponent != guess.exponent) {
      integer_digits = engineering_integer_digits(r.exponent);
      r = round_significant(magnitude, integer_digits + d, direction, store);
    }
  }
  put_exponent_text(
      negative, edit.plus, r,
      ExponentShape{integer_digits, 0, d, r.exponent - integer_digits, 'E', edit.exponent_digits},
      out);
}

void put_f_form(bool negative, double magnitude, int d, int k, Rounding rounding, bool plus,
                std::span<char> out) {
  DigitStore store;
  Digits r = round_places(magnitude, d + k, detail::direction_of(rounding, negative), store);
  r.exponent += k;  // the value times 10^k
  put_fixed_text(negative, plus, r, d, out);
}

// Gw.d[Ee]: F editing when the value rounded to d significant digits is
// at least 0.1 and below 10^d, E editing otherwise.
bool put_g_form(bool negative, double magnitude, const RealEdit& edit, std::span<char> out) {
  const int d = std::max(edit.digits, 0);
  const long blanks = edit.exponent_digits > 0 ? edit.exponent_digits + 2L : 4L;
  const Direction direction = detail::direction_of(edit.rounding, negative);
  int integer_digits = -1;  // of the F editing; -1: E editing
  if (d > 0) {
    if (magnitude == 0.0) {
      integer_digits = 1;
    } else {
      DigitStore store;
      const Digits r = round_significant(magnitude, d, direction, store);
      if (r.exponent >= 0 && r.exponent <= d) integer_digits = r.exponent;
    }
  }
  if (integer_digits < 0) {
    if (!scale_allowed(d, edit.scale)) return false;
    put_e_form(negative, magnitude, edit, 'E', out);
    return true;
  }
  const long w = static_cast<long>(out.size());
  if (w <= blanks) {
    fill(out, '*');
    return true;
  }
  const std::span<char> f_field = out.first(static_cast<std::size_t>(w - blanks));
  // The scale factor has no effect on this F editing.
  put_f_form(negative, magnitude, d - integer_digits, 0, edit.rounding, edit.plus, f_field);
  if (f_field[0] == '*') {
    fill(out, '*');
  } else {
    fill(out.last(static_cast<std::size_t>(blanks)), ' ');
  }
  return true;
}

}  // namespace

bool scale_allowed(int digits, int scale) {
  const int d = std::max(digits, 0);
  return scale == 0 || (-d < scale && scale < d + 2);
}

bool format_real(double value, const RealEdit& edit, std::span<char> out) {
  if (out.empty()) return true;
  const bool plain = !edit.plus && edit.scale == 0 && edit.rounding == Rounding::nearest_even;
  // The default modes of F and D keep their own tuned conversions.
  if (plain && edit.form == RealForm::fixed) {
    format_fixed(value, edit.digits, out);
    return true;
  }
  if (plain && edit.form == RealForm::d_exponent) {
    format_exponent(value, edit.digits, out);
    return true;
  }
  if ((edit.form == RealForm::exponent || edit.form == RealForm::d_exponent) &&
      !scale_allowed(edit.digits, edit.scale)) {
    return false;
  }
  if (!std::isfinite(value)) {
    put_non_finite(value, edit.plus, out);
    return true;
  }
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  switch (edit.form) {
    case RealForm::fixed:
      put_f_form(negative, magnitude, std::max(edit.digits, 0), edit.scale, edit.rounding,
                 edit.plus, out);
      break;
    case RealForm::exponent:
      put_e_form(negative, magnitude, edit, 'E', out);
      break;
    case RealForm::d_exponent:
      put_e_form(negative, magnitude, edit, 'D', out);
      break;
    case RealForm::scientific:
      put_es_form(negative, magnitude, edit, out);
      break;
    case RealForm::engineering:
      put_en_form(negative, magnitude, edit, out);
      break;
    case RealForm::general:
      return put_g_form(negative, magnitude, edit, out);
  }
  return true;
}

std::string format_real_minimal(double value, const RealEdit& edit) {
  // Room for the sign, every integer digit of a double scaled by k, the
  // point and d digits: right-justified there, the text is the minimal one.
  const double magnitude = std::fabs(value);
  const int integer_digits =
      magnitude >= 1.0 && std::isfinite(magnitude)
          ? static_cast<int>(std::log10(magnitude)) + 2 + std::max(edit.scale, 0)
          : 1;
  // "-Infinity" too.
  const int room = std::max(integer_digits + std::max(edit.digits, 0) + 4, 10);
  std::string text(static_cast<std::size_t>(room), ' ');
  if (!format_real(value, edit, text)) return {};
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

void format_integer(std::int32_t value, int min_digits, bool plus, std::span<char> out) {
  if (min_digits < 0 && !plus) {
    format_integer(value, out);
    return;
  }
  const std::size_t w = out.size();
  if (min_digits == 0 && value == 0) {
    fill(out, ' ');
    return;
  }
  const bool negative = value < 0;
  std::uint32_t magnitude =
      negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  const int digits = std::max(detail::decimal_digits(magnitude), std::max(min_digits, 1));
  const std::size_t needed = static_cast<std::size_t>(digits) + (negative || plus ? 1 : 0);
  if (needed > w) {
    fill(out, '*');
    return;
  }
  char* at = out.data() + w;
  for (int i = 0; i < digits; ++i, magnitude /= 10) *--at = static_cast<char>('0' + magnitude % 10);
  if (negative || plus) *--at = negative ? '-' : '+';
  std::fill(out.data(), at, ' ');
}

void format_based(std::int32_t value, int bits_per_digit, int min_digits, std::span<char> out) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const std::size_t w = out.size();
  if (min_digits == 0 && value == 0) {
    fill(out, ' ');
    return;
  }
  auto bits = static_cast<std::uint32_t>(value);
  const unsigned mask = (1u << bits_per_digit) - 1;
  int significant = 0;
  for (std::uint32_t rest = bits; rest != 0; rest >>= bits_per_digit) ++significant;
  const int digits = std::max(significant, std::max(min_digits, 1));
  if (static_cast<std::size_t>(digits) > w) {
    fill(out, '*');
    return;
  }
  char* at = out.data() + w;
  for (int i = 0; i < digits; ++i, bits >>= bits_per_digit) *--at = kDigits[bits & mask];
  std::fill(out.data(), at, ' ');
}

}  // namespace record_io
