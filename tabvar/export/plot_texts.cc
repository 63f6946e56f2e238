/*
 * Holds the plot's own wording in English and French, and writes the interval factor into the λ
 * panel title using the chosen decimal mark.
 */
#include "tabvar/export/plot_texts.h"

namespace tabvar {

namespace {

constexpr PlotTexts kEnglish{
    "Coefficient plot: conditional t-statistics and Box-Cox parameters",
    "Conditional t-statistics",
    "Box-Cox parameters λ (±{z} s.e.)",
    "No variants",
    "No coefficients",
    "No Box-Cox parameters",
    "n/a",
    "A fixed λ shows its point only. n/a: a value not finite, not drawn.",
};

constexpr PlotTexts kFrench{
    "Graphique des coefficients : statistiques t conditionnelles et paramètres de Box-Cox",
    "Statistiques t conditionnelles",
    "Paramètres de Box-Cox λ (±{z} é.-t.)",
    "Aucune variante",
    "Aucun coefficient",
    "Aucun paramètre de Box-Cox",
    "n.d.",
    "Un λ fixé n'a que son point. n.d. : valeur non finie, non dessinée.",
};

}  // namespace

const PlotTexts& plot_texts(Language language) {
  // Any language other than French gets the English texts.
  return language == Language::french ? kFrench : kEnglish;
}

std::string with_interval_z(std::string_view text, char mark) {
  std::string result(text);
  const auto at = result.find("{z}");
  // Only the first "{z}" is replaced; with ',' the French title reads "±1,96 é.-t.". A text
  // without "{z}" is returned unchanged.
  if (at != std::string::npos) result.replace(at, 3, std::string("1") + mark + "96");
  return result;
}

}  // namespace tabvar
