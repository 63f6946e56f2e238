#include "tabvar/model/labels.h"

#include <string>

namespace tabvar {

namespace {

using Labels = std::array<std::string_view, kStatisticCount>;

// Accented letters are single Latin-1 bytes; a literal is split after an
// \xNN escape when a hexadecimal digit follows it.
constexpr Labels kFrenchBeta = {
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

constexpr Labels kEnglishBeta = {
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

// The heteroskedasticity block keeps labels 2 to 5.
constexpr Labels kFrenchDelta = {
    "Coefficient DELTA",
    kFrenchBeta[1],
    kFrenchBeta[2],
    kFrenchBeta[3],
    kFrenchBeta[4],
    "Corr\xE9"
    "lation (Y,Z_m) unit\xE9s origin.",
    "Corr\xE9"
    "lation (Y,Z_m) transf. Box-Cox",
    "Taux Marg. de Subst.(d X_ref/d Z_m)",
    "Stat. t conditionnelle pour DELTA",
};

constexpr Labels kEnglishDelta = {
    "DELTA coefficient",
    kEnglishBeta[1],
    kEnglishBeta[2],
    kEnglishBeta[3],
    kEnglishBeta[4],
    "Correlation (Y,Z_m) original units",
    "Correlation (Y,Z_m) Box-Cox transf.",
    "Marg. Rate of Subst.(d X_ref/d Z_m)",
    "Conditional t-statistic for DELTA",
};

// Counts bytes, which equals columns here because each Latin-1 letter is one byte; an accented
// label like "Élasticité de E(Y)" counts 18.
constexpr bool fit_a_label(const Labels& texts) {
  for (const std::string_view text : texts) {
    if (text.size() > 35) return false;
  }
  return true;
}
// A label longer than 35 characters in any of the four tables stops the build instead of
// overflowing the field.
static_assert(fit_a_label(kFrenchBeta) && fit_a_label(kEnglishBeta) && fit_a_label(kFrenchDelta) &&
              fit_a_label(kEnglishDelta));

// The keys do not depend on the language, so a key names the same row in French and English
// output.
constexpr Labels kBetaKeys = {
    "beta",
    "derivative_y",
    "derivative_expected_y",
    "elasticity_y",
    "elasticity_expected_y",
    "correlation_original_units",
    "correlation_box_cox",
    "marginal_rate_of_substitution",
    "t_statistic",
};

// Only key 0 differs from the BETA keys; rows of both blocks share keys 1 to 8.
constexpr Labels kDeltaKeys = {
    "delta",      kBetaKeys[1], kBetaKeys[2], kBetaKeys[3], kBetaKeys[4],
    kBetaKeys[5], kBetaKeys[6], kBetaKeys[7], kBetaKeys[8],
};

constexpr TitleTexts kEnglishTitles{
    {"PART I. Presented statistics", "PART II. Parameters", "PART III. General statistics"},
    "t-statistic unconditional (=0) [=1]",
    10,
    "Model type",
    "Name of the variant",
    "Version number of the variant",
    "Dependent variable in the variant",
    "Reference variable X_ref for M.R.S.",
};

constexpr TitleTexts kFrenchTitles{
    {"PARTIE I. Statistiques pr\xE9sent\xE9"
     "es",
     "PARTIE II. Param\xE8tres", "PARTIE III. Statistiques g\xE9n\xE9rales"},
    "Stat. t non conditionnelle (=0) [=1]",
    12,
    "Type de mod\xE8le",
    "Nom de la variante",
    "Num\xE9ro de version de la variante",
    "Variable d\xE9pendante dans la variante",
    "Variable de r\xE9"
    "f\xE9rence X_ref pour T.M.S.",
};

}  // namespace

const std::array<std::string_view, kStatisticCount>& statistic_labels(Language language,
                                                                      bool delta) {
  // Any language other than french gets the English texts.
  if (language == Language::french) return delta ? kFrenchDelta : kFrenchBeta;
  return delta ? kEnglishDelta : kEnglishBeta;
}

const std::array<std::string_view, kStatisticCount>& statistic_keys(bool delta) {
  return delta ? kDeltaKeys : kBetaKeys;
}

const TitleTexts& title_texts(Language language) {
  return language == Language::french ? kFrenchTitles : kEnglishTitles;
}

std::string_view box_cox_heading(Language language) {
  return language == Language::french ? "Transformations de Box-Cox" : "Box-Cox Transformations";
}

std::string_view heteroskedasticity_heading(Language language) {
  return language == Language::french ? "H\xE9t\xE9rosc\xE9"
                                        "dasticit\xE9"
                                      : "Heteroskedasticity";
}

std::string_view autocorrelation_heading(Language language) {
  return language == Language::french ? "Autocorr\xE9lation Dirig\xE9"
                                        "e"
                                      : "Directed Autocorrelation";
}

// The group must lie in 1 to 10, because it is used unchecked as the index group - 1; group 2
// returns entry 1.
std::string_view lambda_x_label(Language language, int group) {
  // Made once; the model's rows point at them.
  static const auto kLabels = [] {
    // Row 0 holds the French forms and row 1 the English ones.
    std::array<std::array<std::string, 10>, 2> labels;
    for (int g = 1; g <= 10; ++g) {
      labels[0][g - 1] = "LAMBDA(X) - Groupe " + std::to_string(g);
      labels[1][g - 1] = "LAMBDA(X) - Group " + std::to_string(g);
    }
    return labels;
  }();
  // The views point into a function-local static that is built on the first call and lives until
  // the program ends.
  return kLabels[language == Language::french ? 0 : 1][static_cast<std::size_t>(group - 1)];
}

std::string_view fixed_cell_text(Language language) {
  // Both texts fill 10 columns and are right-aligned by leading blanks: 5 blanks before "Fixed", 6
  // before "Fixe".
  return language == Language::french ? "      Fixe" : "     Fixed";
}

}  // namespace tabvar
