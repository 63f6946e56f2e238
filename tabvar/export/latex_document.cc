/*
 * Builds the LaTeX text shared by the table writers. It gives either the comment listing a
 * fragment's packages or a standalone document's preamble, plus the caption and label commands.
 * Label text passes through latex_label_key and caption text through latex_text, so callers pass
 * both as given.
 */
#include "tabvar/export/latex_document.h"

#include "tabvar/export/latex_text.h"

namespace tabvar {

namespace {

std::string joined(const std::vector<std::string_view>& packages) {
  std::string text;
  for (const std::string_view package : packages) {
    // Commas go only between names; an empty list gives an empty string.
    if (!text.empty()) text += ',';
    text += package;
  }
  return text;
}

}  // namespace

void append_package_comment(std::string& out, std::string_view what,
                            const std::vector<std::string_view>& packages) {
  out += "% ";
  out += what;
  out += " written by tabvar. Needs in the preamble:\n%   \\usepackage{";
  out += joined(packages);
  out +=
      "}\n"
      "% and for accented letters \\usepackage[T1]{fontenc} (with pdflatex; the\n"
      "% text is UTF-8).\n";
}

void append_standalone_preamble(std::string& out, const std::vector<std::string_view>& packages,
                                std::string_view page) {
  out +=
      "\\documentclass{article}\n"
      "\\usepackage[utf8]{inputenc}\n"
      "\\usepackage[T1]{fontenc}\n"
      "\\IfFileExists{lmodern.sty}{\\usepackage{lmodern}}{}\n";
  out += "\\usepackage{" + joined(packages) + "}\n";
  out += "\\usepackage[";
  out += page;
  out += "]{geometry}\n";
  out += "\\begin{document}\n";
}

std::string latex_label_key(std::string_view latin1) {
  std::string key;
  for (const char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    // Each control byte, blank, DEL, non-ASCII byte or listed special character becomes one
    // hyphen: "Table 1 & 2" gives "Table-1---2".
    const bool breaks = byte <= 0x20 || byte >= 0x7F ||
                        std::string_view("\\{}%#~^$&").find(c) != std::string_view::npos;
    key += breaks ? '-' : c;
  }
  return key;
}

std::string caption_and_label(std::string_view caption, std::string_view label) {
  std::string out;
  if (!caption.empty()) {
    out += "\\caption{" + latex_text(caption) + "}";
  } else if (!label.empty()) {
    // With no caption to number the table, \refstepcounter gives \label a number for \ref.
    out += "\\refstepcounter{table}";
  }
  if (!label.empty()) out += "\\label{" + latex_label_key(label) + "}";
  return out;
}

}  // namespace tabvar
