/*
 * Converts command-line text into typed constants for a layout's descriptors, and prints reals in
 * their shortest round-trip form. type_of picks the kind of value a descriptor is filled with. The
 * *_argument functions parse text for that kind and return nothing, rather than throwing, on bad
 * text.
 */
#include "recfmt/item_types.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace recfmt {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string upper(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), [](char c) { return upper(c); });
  return result;
}

// A leading sign is written, from_chars takes none.
std::string_view without_plus(std::string_view text) {
  // Only a lone leading plus before something else is dropped: "+5" becomes "5", while "+", "++5"
  // and "+-5" stay as they are and then fail to parse.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
    text.remove_prefix(1);
  }
  return text;
}

}  // namespace

std::optional<ItemType> type_of(const record_io::Item& item) {
  // Real is tried first, so a descriptor that accepts several kinds, such as G, is filled with a
  // real.
  for (const ItemType type :
       {ItemType::real, ItemType::integer, ItemType::logical, ItemType::text}) {
    if (record_io::accepts(item, type)) return type;
  }
  return std::nullopt;
}

std::optional<std::int32_t> integer_argument(std::string_view text) {
  text = without_plus(text);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Out-of-range text such as "3000000000" gives result_out_of_range, and trailing characters such
  // as "5x" fail the full-length check; either way the result is nothing.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> real_argument(std::string_view text) {
  std::string written(without_plus(text));
  // The mantissa must have a digit: from_chars alone takes "inf" and
  // "nan", which are meant, but no digit-less form is.
  const std::string spelled = upper(written);
  const bool non_finite = spelled == "INF" || spelled == "-INF" || spelled == "INFINITY" ||
                          spelled == "-INFINITY" || spelled == "NAN" || spelled == "-NAN";
  // The character check rejects any letter but an exponent, so "0x10" or "nan(1)" fail before
  // from_chars runs. "1.5D3" becomes "1.5e3" and reads as 1500.
  if (!non_finite) {
    // The D exponent of double precision constants reads as E.
    for (char& c : written) {
      if (c == 'd' || c == 'D') c = 'e';
      if (!is_digit(c) && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') {
        return std::nullopt;
      }
    }
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(written.data(), written.data() + written.size(), value);
  // from_chars reports result_out_of_range for a magnitude such as "1e400", which then gives
  // nothing.
  if (error != std::errc{} || end != written.data() + written.size()) return std::nullopt;
  return value;
}

std::optional<bool> logical_argument(std::string_view text) {
  const std::string spelled = upper(text);
  if (spelled == "T" || spelled == ".TRUE.") return true;
  if (spelled == "F" || spelled == ".FALSE.") return false;
  return std::nullopt;
}

std::string shortest_text(double value) {
  char text[32];
  // to_chars with no format argument writes the shortest form that reads back exactly; for a
  // double that is well under 32 characters.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace recfmt
