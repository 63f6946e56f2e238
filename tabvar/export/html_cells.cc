/*
 * Cuts cell texts into a lead and a rest at the decimal mark, measures them in tenths of ch and
 * writes them as spans that the style sheet lines up. append_value_cell renders a cell's paper
 * text and wraps it in a CellText, so the text is split once. NumberColumns::add then counts the
 * parts, and append_aligned writes them. The widths gather in one NumberColumns across every cell
 * of a table, so its style_attribute and value_width are only complete once all rows are written.
 */
#include "tabvar/export/html_cells.h"

#include <algorithm>
#include <array>

#include "tabvar/export/export_text.h"
#include "tabvar/export/markup_escape.h"

namespace tabvar {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The end of the run of digits from `at`.
std::size_t digits_end(std::string_view text, std::size_t at) {
  while (at < text.size() && is_digit(text[at])) ++at;
  return at;
}

constexpr std::size_t kCharacter = 10;  // tenths of ch
constexpr std::size_t kMark = 6;

// Caps at 1000000 so the cast to int cannot overflow on a huge text; 3 characters and 3 marks give
// 30 + 18 = 48 tenths.
int tenths(std::size_t characters, std::size_t marks = 0) {
  return static_cast<int>(std::min<std::size_t>(characters * kCharacter + marks * kMark, 1000000));
}

// "6.8ch" for 68 tenths, "7ch" for 70.
std::string in_ch(int width) {
  std::string text = std::to_string(width / 10);
  // Widths are in tenths, so one decimal digit is all a width can carry.
  if (width % 10 != 0) {
    text += '.';
    text += static_cast<char>('0' + width % 10);
  }
  text += "ch";
  return text;
}

}  // namespace

// With a comma mark, "(-3,5)" skips the bracket and sign, giving lead "(-3", fraction ",5" and
// tail ")".
std::optional<NumberParts> split_number(std::string_view text, DecimalMark mark) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '(' || text[at] == '[')) ++at;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  std::size_t lead_end = digits_end(text, at);
  // "Infinity" must be tried before "Inf", which also starts it. A letter right after the word, as
  // in "Info", means the text is not a number.
  if (lead_end == at) {
    // Values that are not finite stand where an integer would.
    constexpr std::array<std::string_view, 3> kNotFinite = {"Infinity", "NaN", "Inf"};
    const auto word = std::find_if(kNotFinite.begin(), kNotFinite.end(), [&](std::string_view w) {
      return text.substr(at).starts_with(w);
    });
    lead_end = word == kNotFinite.end() ? at : at + word->size();
    const bool letter_follows = lead_end < text.size() && is_letter(text[lead_end]);
    if (lead_end == at || letter_follows) return std::nullopt;
    return NumberParts{text.substr(0, lead_end), {}, text.substr(lead_end)};
  }
  std::size_t end = lead_end;
  const char mark_char = mark == DecimalMark::comma ? ',' : '.';
  // A mark with no digits after it still joins the fraction: "3." gives fraction ".".
  if (end < text.size() && text[end] == mark_char) end = digits_end(text, end + 1);
  // An exponent belongs with the decimals.
  if (end < text.size() && text[end] == 'e') {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+')) ++exponent;
    const std::size_t exponent_end = digits_end(text, exponent);
    if (exponent_end > exponent) end = exponent_end;
  }
  return NumberParts{text.substr(0, lead_end), text.substr(lead_end, end - lead_end),
                     text.substr(end)};
}

void NumberColumns::add(const CellText& cell, std::size_t marks) {
  if (const auto& parts = cell.parts) {
    // Lead and rest are maximised separately, so the widest lead and the widest rest may come from
    // different cells; the marks sit in the box and count with the rest.
    lead = std::max(lead, tenths(parts->lead.size()));
    rest = std::max(rest, tenths(parts->fraction.size() + parts->tail.size(), marks));
  } else {
    // ISO 8859-1: a byte a character.
    words = std::max(words, tenths(cell.text.size(), marks));
  }
}

int NumberColumns::value_width() const {
  // Rounds up to whole ch: lead 30 plus rest 48 is 78 tenths, so 8ch.
  return (std::max(lead + rest, words) + 9) / 10;
}

std::string NumberColumns::style_attribute() const {
  return " style=\"--l:" + in_ch(lead) + ";--f:" + in_ch(rest) + "\"";
}

void append_aligned(std::string& out, const CellText& cell, std::string_view marks) {
  // An empty text writes nothing, which leaves the cell empty.
  if (cell.text.empty()) return;
  const auto& parts = cell.parts;
  if (!parts) {
    out += "<span class=\"w\">";
    append_markup_from_latin1(out, cell.text);
  } else {
    // Lead and fraction hold digits, signs, brackets, a mark, e or the
    // name of a value that is not finite: nothing to escape.
    out.append(parts->lead);
    out += "<span class=\"f\">";
    out.append(parts->fraction);
    if (!parts->tail.empty()) append_markup_from_latin1(out, parts->tail);
  }
  if (!marks.empty()) {
    out += "<sup>";
    append_escaped(out, marks);
    out += "</sup>";
  }
  out += "</span>";
}

void append_value_cell(std::string& out, const ModelCell& cell, CellLayout layout,
                       Language language, const NumberStyle& style, NumberColumns& columns) {
  out += "<td>";
  // An absent cell gets an empty <td> and is not counted.
  if (cell.kind != ModelCell::Kind::absent) {
    const std::string text = paper_cell_text(cell, layout, language, style);
    const CellText parts(text, style.mark);
    columns.add(parts);
    append_aligned(out, parts);
  }
  out += "</td>";
}

}  // namespace tabvar
