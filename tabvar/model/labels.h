// Every text the report supplies itself, in French and in English, as
// ISO 8859-1 bytes: the statistic labels of PART I (for the coefficients
// BETA and DELTA), the titles and headings of the three parts, the word
// for a fixed parameter. Descriptions and names come from the input files.
#pragma once

#include <array>
#include <string_view>

#include "tabvar/model/report_model.h"

namespace tabvar {

inline constexpr int kStatisticCount = 9;

// The nine PART I statistic labels, row s - 1 for statistic s, in the
// report language. `delta` gives the heteroskedasticity block's forms:
// statistics 1, 6, 7, 8 and 9 name DELTA and Z_m instead of BETA and X_k.
const std::array<std::string_view, kStatisticCount>& statistic_labels(Language language,
                                                                      bool delta);

// The machine keys of the nine statistic rows.
const std::array<std::string_view, kStatisticCount>& statistic_keys(bool delta);

// The texts of the title block that opens each part.
struct TitleTexts {
  std::array<std::string_view, 3> part;  // "PART I. Presented statistics", ...
  std::string_view t_note;               // PART II: "t-statistic unconditional (=0) [=1]"
  int t_note_indent;                     // columns before it
  std::string_view model_type;
  std::string_view name;
  std::string_view version;
  std::string_view dependent;
  std::string_view reference;
};
const TitleTexts& title_texts(Language language);

// Section headings, underlined by as many dashes as they have letters.
std::string_view box_cox_heading(Language language);
std::string_view heteroskedasticity_heading(Language language);
std::string_view autocorrelation_heading(Language language);

// "LAMBDA(X) - Group 2" (French "LAMBDA(X) - Groupe 2"), group 1 to 10.
std::string_view lambda_x_label(Language language, int group);

// The cell text of a fixed parameter, 10 columns: "     Fixed", "      Fixe".
std::string_view fixed_cell_text(Language language);

}  // namespace tabvar
