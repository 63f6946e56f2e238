/*
 * Fills the nine statistic row labels from one of two constant text tables: French when NVS is 0,
 * English otherwise. Each text is copied into a blank-filled Label, so shorter texts end in
 * blanks. The static_assert proves at compile time that no text is longer than a Label, and that
 * is what keeps the copy in padded within bounds.
 */
#include "tabvar/input/statistic_labels.h"

#include <algorithm>
#include <string_view>

namespace tabvar {

namespace {

// Accented letters are single Latin-1 bytes; a literal is split after each
// \xNN escape so that the letter after it is not read as a further hex digit.
constexpr std::array<std::string_view, kStatistics> kFrench = {
    "Coefficient BETA",
    "D\xE9"
    "riv\xE9"
    "e de Y (valeur calcul\xE9"
    "e)",
    "D\xE9"
    "riv\xE9"
    "e de E(Y)",
    "\xC9"
    "lasticit\xE9 de Y (valeur calcul\xE9"
    "e)",
    "\xC9"
    "lasticit\xE9 de E(Y)",
    "Corr\xE9"
    "lation (Y,X_k) unit\xE9s origin.",
    "Corr\xE9"
    "lation (Y,X_k) transf. Box-Cox",
    "Taux Marg. de Subst.(d X_ref/d X_k)",
    "Stat. t conditionnelle pour BETA",
};

constexpr std::array<std::string_view, kStatistics> kEnglish = {
    "BETA coefficient",
    "Derivative of Y (sample value)",
    "Derivative of E(Y)",
    "Elasticity of Y (sample value)",
    "Elasticity of E(Y)",
    "Correlation (Y,X_k) original units",
    "Correlation (Y,X_k) Box-Cox transf.",
    "Marg. Rate of Subst.(d X_ref/d X_k)",
    "Conditional t-statistic for BETA",
};

// Runs at compile time through the static_assert, so a text added or lengthened past the Label
// width stops the build.
constexpr bool fit_a_label(const std::array<std::string_view, kStatistics>& texts) {
  return std::all_of(texts.begin(), texts.end(),
                     [](std::string_view text) { return text.size() <= std::tuple_size_v<Label>; });
}
static_assert(fit_a_label(kFrench) && fit_a_label(kEnglish));

Label padded(std::string_view text) {
  Label label = blanks<std::tuple_size_v<Label>>();
  std::copy(text.begin(), text.end(), label.begin());
  return label;
}

}  // namespace

// Every one of the nine entries is rewritten, so nothing of the earlier contents of labels
// survives.
void fill_statistic_labels(std::int32_t nvs, std::array<Label, kStatistics>& labels) {
  const auto& texts = nvs == 0 ? kFrench : kEnglish;
  for (int s = 0; s < kStatistics; ++s) labels[s] = padded(texts[s]);
}

}  // namespace tabvar
