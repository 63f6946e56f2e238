// The texts the coefficient plot writes itself, in the report language,
// as UTF-8 (the plot is the only place that needs λ and ±).
#pragma once

#include <string>
#include <string_view>

#include "tabvar/model/report_model.h"

namespace tabvar {

struct PlotTexts {
  std::string_view document_title;
  std::string_view t_panel;          // panel 1 title
  std::string_view lambda_panel;     // panel 2 title, "{z}" standing for 1.96
  std::string_view no_variants;      // a list-only run, or NEQ = 0
  std::string_view no_coefficients;  // variants without any category
  std::string_view no_lambdas;       // no Box-Cox parameter estimated or fixed
  std::string_view not_drawn;        // at the end of a line with a value not finite
  std::string_view lambda_note;      // under panel 2
};

const PlotTexts& plot_texts(Language language);

// `text` with "{z}" made 1.96 written with `mark` ('.' or ',').
std::string with_interval_z(std::string_view text, char mark);

}  // namespace tabvar
