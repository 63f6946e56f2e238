/*
 * Turns ISO 8859-1 model texts into UTF-8 LaTeX text, and number texts into math-mode material.
 * append_latex_text goes byte by byte. Control bytes become ?, bytes from 0xA0 go through
 * append_utf8, and the rest are escaped one at a time, with {} put between ligature pairs.
 * append_latex_math scans for runs of letters, decimal commas and an exponent sign, and the
 * exponent ends the scan.
 */
#include "tabvar/export/latex_text.h"

#include "tabvar/model/text.h"

namespace tabvar {

namespace {

// Pairs of characters that T1 fonts join into another glyph ("--" an en
// dash, "''" a closing quote, "!`" an inverted exclamation mark, ...).
bool continues_ligature(char c) {
  // For "--" the first - starts and the second continues, giving "-{}-"; "!`" gives "!{}`".
  return c == '-' || c == '`' || c == '\'' || c == ',';
}
bool starts_ligature(char c) {
  return continues_ligature(c) || c == '!' || c == '?';
}

// Appends `c` as LaTeX text reads it back.
void append_escaped_ascii(std::string& out, char c) {
  switch (c) {
    case '\\':
      // The {} ends the command, so a blank after it is not swallowed.
      out += "\\textbackslash{}";
      return;
    case '{':
    case '}':
    case '#':
    case '$':
    case '%':
    case '&':
    case '_':
      // These seven characters print as themselves when preceded by a backslash.
      out += '\\';
      out += c;
      return;
    case '~':
      out += "\\textasciitilde{}";
      return;
    case '^':
      out += "\\textasciicircum{}";
      return;
    case '<':
      out += "\\textless{}";
      return;
    case '>':
      out += "\\textgreater{}";
      return;
    case '|':
      out += "\\textbar{}";
      return;
    default:
      out += c;
  }
}

// ASCII only, whatever the locale: the texts are ISO 8859-1.
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_alpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_sign(char c) {
  return c == '+' || c == '-';
}

}  // namespace

void append_latex_text(std::string& out, std::string_view latin1) {
  const std::string_view text = bare_view(latin1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Control bytes are tested first, before the 0xA0 range test.
    if (is_control_byte(text[i])) {
      out += '?';
    } else if (static_cast<unsigned char>(text[i]) >= 0xA0) {
      append_utf8(out, text[i]);
    } else {
      append_escaped_ascii(out, text[i]);
      // "a---b" becomes "a-{}-{}-b": each pair is checked on the original bytes, not the escaped
      // output.
      if (starts_ligature(text[i]) && i + 1 < text.size() && continues_ligature(text[i + 1])) {
        out += "{}";
      }
    }
  }
}

std::string latex_text(std::string_view latin1) {
  std::string out;
  append_latex_text(out, latin1);
  return out;
}

void append_latex_math(std::string& out, std::string_view plain, bool decimal_comma_raw) {
  // Braced, so that the exponent's sign is not spaced as a binary operator.
  const auto append_exponent = [&out](std::string_view signed_digits) {
    out += "\\mathrm{e}{";
    out += signed_digits;
    out += '}';
  };
  std::size_t i = 0;
  while (i < plain.size()) {
    const char c = plain[i];
    if (!is_alpha(c)) {
      // A sign right after a digit is a letterless exponent: "0.10+101" gives
      // 0.10\mathrm{e}{+101}. A leading "-1.000" has i at 0, so it stays as is.
      if (is_sign(c) && i > 0 && is_digit(plain[i - 1])) {
        append_exponent(plain.substr(i));
        return;
      }
      // "1,5" becomes 1{,}5, but a comma followed by a blank stays bare.
      if (c == ',' && !decimal_comma_raw && i + 1 < plain.size() && is_digit(plain[i + 1])) {
        out += "{,}";
      } else {
        out += c;
      }
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < plain.size() && is_alpha(plain[end])) ++end;
    const std::string_view word = plain.substr(i, end - i);
    // In "0.12e+03" the word "e" is followed by a sign and becomes the exponent. Any other
    // letters, such as "NaN", are set upright.
    if (word == "e" && end < plain.size() && is_sign(plain[end])) {
      append_exponent(plain.substr(end));
      return;
    }
    out += "\\mathrm{";
    out += word;
    out += '}';
    i = end;
  }
}

std::string latex_bold(const std::string& text) {
  // Empty in, empty out, so no empty \textbf{} is written.
  return text.empty() ? text : "\\textbf{" + text + "}";
}

}  // namespace tabvar
