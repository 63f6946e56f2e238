// What the LaTeX tables share around their rows: the comment that tells
// a fragment's packages, the standalone document's preamble, a caption
// and \label, the title line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tabvar {

// "% Needs \usepackage{booktabs,dcolumn}..." for a fragment: the packages
// of `packages`, then the font setup accented letters need.
void append_package_comment(std::string& out, std::string_view what,
                            const std::vector<std::string_view>& packages);

// \documentclass to \begin{document}: UTF-8 input for pdflatex, T1 fonts
// (Latin Modern when installed), `packages`, the page as geometry's
// options ("margin=2cm", "a3paper,landscape,margin=2cm").
void append_standalone_preamble(std::string& out, const std::vector<std::string_view>& packages,
                                std::string_view page);

// A \label key as the user gave it, without the characters that would
// break \label or \ref (blanks, \ { } % # ~ ^ $ &, non-ASCII), each made
// a hyphen.
std::string latex_label_key(std::string_view latin1);

// "\caption{TEXT}\label{KEY}" or either alone; a label without a caption
// steps the table counter first, so that \ref gives the table's number.
// Both ISO 8859-1; nothing when both are empty.
std::string caption_and_label(std::string_view caption, std::string_view label);

}  // namespace tabvar
