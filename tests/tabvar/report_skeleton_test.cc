// The report skeleton: opening lines, rule lines around the three title
// blocks, the parts in order, and the table limits the report relies on.

#include <gtest/gtest.h>

#include <string>

#include "record_io/fatal_error.h"
#include "report_test_support.h"
#include "tabvar/report/report.h"

namespace tabvar {
namespace {

using tabvar_report_test::Capture;
using tabvar_report_test::lines;
using tabvar_report_test::make_tables;
using tabvar_report_test::repeat;
using tabvar_report_test::set_definitions_file;
using tabvar_report_test::sp;

// A control card that sets nothing: a French report without value blocks
// and without any row of PART I or PART II.
TEST(TabvarReportSkeleton, EmptyCardGivesTheFrenchFrame) {
  auto tables = make_tables(0, 0);
  set_definitions_file(*tables, "  separator\n");
  Capture capture;
  tabvar_report_test::write_report(*tables, capture.out());

  // Each title block is an empty line, a rule of 47 equals signs, the part title and four
  // identification rows, then again an empty line and a rule. PART II adds a legend line indented
  // 12 columns after its title.
  const std::string rule_blank = "";
  const std::string rule = " " + repeat(47, '=');
  const std::string model_type = "   Type de mod\xE8le";
  const std::string name = "   Nom de la variante";
  const std::string version = "   Num\xE9ro de version de la variante";
  const std::string dependent = "   Variable d\xE9pendante dans la variante";
  // Four empty lines open the report. After PART III's title block come the general statistic
  // labels without values, and the report closes with an empty line and a rule.
  EXPECT_EQ(lines({
                "",
                "",
                "",
                "",
                rule_blank,
                rule,
                " PARTIE I. Statistiques pr\xE9sent\xE9"
                "es",
                model_type,
                name,
                version,
                dependent,
                rule_blank,
                rule,
                rule_blank,
                rule,
                " PARTIE II. Param\xE8tres",
                sp(12) + "Stat. t non conditionnelle (=0) [=1]",
                model_type,
                name,
                version,
                dependent,
                rule_blank,
                rule,
                rule_blank,
                rule,
                " PARTIE III. Statistiques g\xE9n\xE9rales",
                model_type,
                name,
                version,
                dependent,
                rule_blank,
                rule,
                "",
                " Log de vraisemblance",
                "",
                " Degr\xE9s de libert\xE9",
                "",
                " Pearson R2",
                " Pearson R2 ajust\xE9 pour Degr\xE9s de libert\xE9",
                "",
                " Pseudo-(L)-R2",
                " Pseudo-(L)-R2 ajust\xE9 pour Degr\xE9s de libert\xE9",
                "",
                " Probabilit\xE9 moyenne (Y=observation limite)",
                "",
                " \xC9"
                "chantillon - Nombre d'observations",
                "",
                " Nombre total de param\xE8tres fix\xE9s ou estim\xE9s:",
                sp(13) + "- Beta .Estim\xE9",
                sp(20) + ".Constante",
                sp(13) + "- Lambda(y)",
                sp(20) + ".Fix\xE9",
                sp(20) + ".Estim\xE9 .Contraint",
                sp(28) + ".Distinct",
                sp(13) + "- Lambda(x)",
                sp(20) + ".Fix\xE9",
                sp(20) + ".Estim\xE9",
                sp(13) + "- H\xE9t\xE9rosc\xE9"
                         "dasticit\xE9",
                sp(16) + "Delta",
                sp(20) + ".Fix\xE9",
                sp(20) + ".Estim\xE9",
                sp(16) + "Lambda(z)",
                sp(20) + ".Fix\xE9",
                sp(20) + ".Estim\xE9",
                sp(13) + "- Autocorr\xE9lation",
                sp(16) + "Rho .Estim\xE9",
                sp(16) + "Pi  .Fix\xE9",
                sp(20) + ".Estim\xE9",
                sp(13) + "- Total",
                sp(20) + ".Fix\xE9",
                sp(20) + ".Estim\xE9",
                "",
                " Moyenne de Y observ\xE9",
                "",
                " Moyenne de E(Y) estim\xE9",
                rule_blank,
                rule,
            }),
            capture.bytes());
}

// Each case pushes one control-card count past what the tables hold: 11 variants, 6
// heteroskedasticity variables or 11 matrices.
TEST(TabvarReportSkeleton, CardsBeyondTheTablesAreRefusedBeforeAnyLine) {
  const struct {
    const char* what;
    void (*set)(ControlCard&);
  } cases[] = {
      {"NEQ 11", [](ControlCard& card) { card.NEQ = 11; }},
      {"NDT 6", [](ControlCard& card) { card.NDT = 6; }},
      {"NMATR 11", [](ControlCard& card) { card.NMATR = 11; }},
  };
  for (const auto& c : cases) {
    // New tables for each case, so exactly one count is out of range in each run.
    auto tables = make_tables(0, 1);
    set_definitions_file(*tables, "  separator\n");
    c.set(tables->card);
    Capture capture;
    try {
      tabvar_report_test::write_report(*tables, capture.out());
      // ADD_FAILURE rather than FAIL lets the loop go on to the remaining cases.
      ADD_FAILURE() << c.what << " must be refused";
    } catch (const record_io::FatalError& error) {
      EXPECT_EQ(record_io::Failure::limit, error.kind()) << c.what;
    }
    // The refusal comes before any output: not even the opening empty lines may have been written.
    EXPECT_EQ("", capture.bytes()) << c.what;
  }
}

}  // namespace
}  // namespace tabvar
