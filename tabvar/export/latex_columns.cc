/*
 * Works out dcolumn column specs, the cell text and rough widths for columns of numbers. A
 * DecimalColumn first takes every number with add_number and any centred text width with
 * add_spanning_width. Only then do column_type, estimated_width and append_cell give consistent
 * answers, because aligned() depends on all the widths counted so far. Widths are kept as integer
 * tenths of a digit and rounded up to whole digits.
 */
#include "tabvar/export/latex_columns.h"

#include <algorithm>

#include "tabvar/export/latex_text.h"

namespace tabvar {

namespace {

constexpr double kDigitEms = 0.5;  // a digit of Computer Modern or Latin Modern
constexpr double kMarkEms = 0.3;   // the decimal point or comma

// The width of a character of a number text in tenths of a digit: a
// minus or plus sign is 0.78 em, a capital letter up to 0.75, a
// parenthesis 0.39, a superscript star 0.35.
int tenths_of_digit(char c) {
  // A sign counts 1.6 digits, so "-1" counts 26 tenths, which rounds up to 3 digits.
  if (c == '-' || c == '+') return 16;
  if (c >= 'A' && c <= 'Z') return 15;
  if (c == '(' || c == ')' || c == '[' || c == ']') return 8;
  return 10;
}

int tenths_of_digit(std::string_view text) {
  int tenths = 0;
  for (const char c : text) tenths += tenths_of_digit(c);
  return tenths;
}

constexpr int kAlignedSlackDigits = 3;  // past this, a column is right-aligned

}  // namespace

char mark_character(DecimalMark mark) {
  return mark == DecimalMark::comma ? ',' : '.';
}

void DecimalColumn::add_number(std::string_view plain, std::size_t marks) {
  const std::size_t at = plain.find(mark_);
  const std::string_view before = plain.substr(0, at);
  // Without a mark, the whole text counts as before the mark.
  const std::string_view after = at == std::string_view::npos ? "" : plain.substr(at + 1);
  const int before_tenths = tenths_of_digit(before);
  // Example, with star_tenths 8: "-1.25" with two marks gives before 26 and after 20+16=36, so the
  // type is D{.}{.}{3.4}.
  const int after_tenths = tenths_of_digit(after) + static_cast<int>(marks) * star_tenths_;
  before_ = std::max(before_, before_tenths);
  after_ = std::max(after_, after_tenths);
  // The +10 counts the mark as one digit. In the example above, widest is 72.
  widest_ = std::max(widest_, before_tenths + after_tenths + 10);
}

bool DecimalColumn::aligned() const {
  // The example passes: 3+4=7 is at most ceil(72/10)+3=11.
  return digits_before() + digits_after() <= (widest_ + 9) / 10 + kAlignedSlackDigits;
}

void DecimalColumn::add_spanning_width(double ems) {
  spanning_ = std::max(spanning_, ems);
}

std::string DecimalColumn::column_type() const {
  if (!aligned()) return "r";
  const std::string mark(1, mark_);
  const std::string shown = mark_ == ',' ? "{,}" : mark;
  return "D{" + mark + "}{" + shown + "}{" + std::to_string(digits_before()) + "." +
         std::to_string(digits_after()) + "}";
}

double DecimalColumn::estimated_width() const {
  // Aligned: the two boxes plus the mark. Right-aligned: the widest number, rounded up to whole
  // digits.
  const double numbers = aligned() ? (digits_before() + digits_after()) * kDigitEms + kMarkEms
                                   : (widest_ + 9) / 10 * kDigitEms;
  return std::max(numbers, spanning_);
}

void DecimalColumn::append_cell(std::string& out, std::string_view plain, std::size_t marks) const {
  if (plain.empty()) return;
  // In a D column, dcolumn supplies math mode itself, so dollars are added only when the column is
  // right-aligned.
  const bool bare_mark = aligned();
  if (!bare_mark) out += '$';
  append_latex_math(out, plain, bare_mark && mark_ == ',');
  if (marks > 0) out += "^{" + std::string(marks, '*') + "}";
  if (!bare_mark) out += '$';
}

std::string centred_cell(const std::string& latex) {
  return "\\multicolumn{1}{c}{" + latex + "}";
}

double estimated_text_width(std::string_view latin1) {
  double ems = 0.0;
  for (const char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == ' ') {
      ems += 0.35;
    } else if ((c >= 'A' && c <= 'Z') || byte >= 0xC0 || c == 'm' || c == 'w') {
      ems += 0.8;
    } else {
      ems += 0.55;
    }
  }
  return ems;
}

}  // namespace tabvar
