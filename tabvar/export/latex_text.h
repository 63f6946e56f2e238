// Texts and numbers as LaTeX writes them, for the full table and the
// summary table alike: ISO 8859-1 texts escaped into UTF-8 LaTeX text,
// number texts as math.
#pragma once

#include <string>
#include <string_view>

namespace tabvar {

// Appends an ISO 8859-1 text as LaTeX text in UTF-8, without surrounding
// blanks: every character LaTeX reads as markup escaped, pairs that T1
// fonts join into one glyph ("--", "''") kept apart, a control byte
// (which no font shows) as "?".
void append_latex_text(std::string& out, std::string_view latin1);
std::string latex_text(std::string_view latin1);

// Appends a number text as math-mode material, without the dollars:
// "-1.000" as is, "0.12e+03" -> 0.12\mathrm{e}{+03}, "NaN" ->
// \mathrm{NaN}, "(2.31)" as is. An exponent of three digits without its
// letter ("0.10+101", the text report's) gets the e too. A comma followed
// by a digit is a decimal comma: {,} keeps math mode from spacing it as
// punctuation, unless `decimal_comma_raw` (a dcolumn cell reads its
// separator bare).
void append_latex_math(std::string& out, std::string_view plain, bool decimal_comma_raw = false);

// "\textbf{text}", or nothing for nothing.
std::string latex_bold(const std::string& text);

}  // namespace tabvar
