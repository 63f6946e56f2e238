/*
 * Finds real fields that are read through Fw.d or Dw.d without a decimal point and warns about
 * them. without_point strips blanks and splits a field into its sign, digits and exponent, or
 * gives nothing when the field has a point. implied_value puts the point where the field's
 * decimals place it. check_decimal_points runs over the given fields of the current record. For
 * each field whose value changes, it warns with the number as written, as read, and as it would be
 * written with a point.
 */
#include "tabvar/input/implied_decimals.h"

#include <algorithm>
#include <cstring>

#include "record_io/printable_bytes.h"

namespace tabvar {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A number field without its blanks: sign, digits, and the exponent as
// written ("E2", "D-3", "+2").
struct Number {
  std::string sign;
  std::string digits;
  std::string exponent;
};

// Nothing for a field with a decimal point.
std::optional<Number> without_point(std::string_view text) {
  // Blanks anywhere in the field are dropped, so " 1 8" packs to "18".
  std::string packed;
  for (const char c : text) {
    if (c == '.') return std::nullopt;
    if (c != ' ') packed += c;
  }
  Number number;
  std::size_t at = 0;
  // Whatever follows the digits becomes the exponent unchecked, letters included.
  if (at < packed.size() && (packed[at] == '+' || packed[at] == '-')) number.sign = packed[at++];
  while (at < packed.size() && is_digit(packed[at])) number.digits += packed[at++];
  number.exponent = packed.substr(at);
  return number;
}

}  // namespace

std::optional<std::string> implied_value(std::string_view text, int decimals) {
  // With no decimals the digits are read as they stand, so there is nothing to warn about.
  if (decimals <= 0) return std::nullopt;
  const std::optional<Number> number = without_point(text);
  // A field of zeros or with no digits reads as zero either way, so it gives no value.
  if (!number || number->digits.find_first_not_of('0') == std::string::npos) return std::nullopt;
  std::string digits = number->digits;
  const auto fraction = static_cast<std::size_t>(decimals);
  // Short digits are padded with zeros to one more than the decimals. With "18" and 4, this gives
  // "00018", and the point then goes at index 1: "0.0018".
  if (digits.size() <= fraction) digits.insert(0, fraction + 1 - digits.size(), '0');
  digits.insert(digits.size() - fraction, 1, '.');
  // One digit before the point at least, no more leading zeros than that.
  const std::size_t first = std::min(digits.find_first_not_of('0'), digits.find('.') - 1);
  return (number->sign == "-" ? "-" : "") + digits.substr(first) + number->exponent;
}

void check_decimal_points(InputWarnings& warnings, const record_io::RecordSource& in,
                          std::span<const RealField> fields) {
  const std::string_view record = in.record();
  for (const RealField& field : fields) {
    // The fields are taken in list order. The first one that starts past a short record ends the
    // loop, so later fields in the list are not checked.
    if (field.first > record.size()) break;
    // substr stops at the record's end, so a field cut short by the record is checked on the bytes
    // it has.
    const std::string_view text = record.substr(field.first - 1, field.width);
    if (std::memchr(text.data(), '.', text.size()) != nullptr) continue;
    const std::optional<std::string> value = implied_value(text, field.decimals);
    if (!value) continue;
    // implied_value has a value only when the text has no point, so without_point gives one here
    // too.
    const Number number = *without_point(text);
    const std::string written = number.sign + number.digits + number.exponent;
    // The point goes before the exponent: "18E2" is meant as "18.E2".
    const std::string meant = number.sign + number.digits + "." + number.exponent;
    warnings.warn(in, field.first,
                  std::string(field.name) + " (columns " + std::to_string(field.first) + "-" +
                      std::to_string(field.first + field.width - 1) + ") is written \"" +
                      record_io::printable_bytes(written) + "\" without a decimal point, so " +
                      field.letter + std::to_string(field.width) + "." +
                      std::to_string(field.decimals) + " reads it as " + *value + "; write \"" +
                      record_io::printable_bytes(meant) + "\" if that number is meant");
  }
}

}  // namespace tabvar
