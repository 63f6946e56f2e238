/*
 * Writes PART III from a fixed table in which each row pairs an English and a French layout text
 * with a function that draws one value from a variant. The layouts are compiled into vectors
 * parallel to that table, one per language, and held in function statics. write_general_statistics
 * walks the table in order. A row without a function is written as its literal text alone. Every
 * other row gets one value per variant through write_variant_values.
 */
#include "tabvar/report/part3_general.h"

#include <array>
#include <cstddef>
#include <vector>

#include "tabvar/report/report_rows.h"

namespace tabvar {

namespace {

using ValueOf = record_io::Value (*)(const Variant&);

// value_of is nullptr for a label-only line such as the heading of the parameter counts; the table
// is read in declaration order.
struct GeneralRow {
  const char* english;
  const char* french;
  ValueOf value_of;
};

// PCOUNT is indexed by ParameterKind and holds the number of parameters of that kind in the
// variant.
std::int32_t count_of(const Variant& v, ParameterKind kind) {
  return v.PCOUNT[kind];
}

// Sums the five fixed counts only: Lambda(y), Lambda(x), Delta, Lambda(z) and Pi. The constant and
// every estimated count stay out. Fixed counts of 1, 0, 2, 0 and 1 give 4.
std::int32_t total_fixed(const Variant& v) {
  return count_of(v, kLambdaYFixed) + count_of(v, kLambdaXFixed) + count_of(v, kDeltaFixed) +
         count_of(v, kLambdaZFixed) + count_of(v, kPiFixed);
}

// clang-format off
constexpr GeneralRow kGeneralRows[] = {
    {"(/,1X,'Log-likelihood',T49,10F10.2)",
     "(/,1X,'Log de vraisemblance',T49,10F10.2)",
     [](const Variant& v) -> record_io::Value { return v.LOGL; }},
    {"(/,1X,'Degrees of freedom',T49,10I10)",
     "(/,1X,'Degr\xE9s de libert\xE9',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return v.NEST - 1; }},
    {"(/,1X,'Pearson R2',T49,10F10.3)",
     "(/,1X,'Pearson R2',T49,10F10.3)",
     [](const Variant& v) -> record_io::Value { return v.R2P; }},
    {"(1X,'Pearson R2 adjusted for Degrees of freedom',T49,10F10.3)",
     "(1X,'Pearson R2 ajust\xE9 pour Degr\xE9s de libert\xE9',T49,10F10.3)",
     [](const Variant& v) -> record_io::Value { return v.R2PADJ; }},
    {"(/,1X,'Pseudo-(L)-R2',T49,10F10.3)",
     "(/,1X,'Pseudo-(L)-R2',T49,10F10.3)",
     [](const Variant& v) -> record_io::Value { return v.R2L; }},
    {"(1X,'Pseudo-(L)-R2 adjusted for Degrees of freedom',T49,10F10.3)",
     "(1X,'Pseudo-(L)-R2 ajust\xE9 pour Degr\xE9s de libert\xE9',T49,10F10.3)",
     [](const Variant& v) -> record_io::Value { return v.R2LADJ; }},
    {"(/,1X,'Average probability (Y=limit observation)',T49,10F10.3)",
     "(/,1X,'Probabilit\xE9 moyenne (Y=observation limite)',T49,10F10.3)",
     [](const Variant& v) -> record_io::Value { return v.PLIM; }},
    // Each variant shows the sample size of its own results file.
    {"(/,1X,'Sample     - Number of observations',T49,10I10)",
     "(/,1X,'\xC9" "chantillon - Nombre d''observations',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return v.NOBS; }},
    {"(/,1X,'Total number of fixed or estimated parameters:')",
     "(/,1X,'Nombre total de param\xE8tres fix\xE9s ou estim\xE9s:')",
     nullptr},
    {"(12X,'- Beta .Estimated',T49,10I10)",
     "(13X,'- Beta .Estim\xE9',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return v.NBETA - 1; }},
    {"(19X,'.Constant',T49,10I10)",
     "(20X,'.Constante',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return count_of(v, kConstant); }},
    {"(12X,'- Lambda(y)',/,19X,'.Fixed',T49,10I10)",
     "(13X,'- Lambda(y)',/,20X,'.Fix\xE9',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return count_of(v, kLambdaYFixed); }},
    {"(19X,'.Estimated .Constrained',T49,10I10)",
     "(20X,'.Estim\xE9 .Contraint',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return count_of(v, kLambdaYConstrained); }},
    {"(30X,'.Distinct',T49,10I10)",
     "(28X,'.Distinct',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return count_of(v, kLambdaYDistinct); }},
    {"(12X,'- Lambda(x)',/,19X,'.Fixed',T49,10I10)",
     "(13X,'- Lambda(x)',/,20X,'.Fix\xE9',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return count_of(v, kLambdaXFixed); }},
    {"(19X,'.Estimated',T49,10I10)",
     "(20X,'.Estim\xE9',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return count_of(v, kLambdaXEstimated); }},
    {"(12X,'- Heteroskedasticity',/,15X,'Delta',/,19X,'.Fixed',T49,10I10)",
     "(13X,'- H\xE9t\xE9rosc\xE9" "dasticit\xE9',/,16X,'Delta',/,20X,'.Fix\xE9',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return count_of(v, kDeltaFixed); }},
    {"(19X,'.Estimated',T49,10I10)",
     "(20X,'.Estim\xE9',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return count_of(v, kDeltaEstimated); }},
    {"(15X,'Lambda(z)',/,19X,'.Fixed',T49,10I10)",
     "(16X,'Lambda(z)',/,20X,'.Fix\xE9',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return count_of(v, kLambdaZFixed); }},
    {"(19X,'.Estimated',T49,10I10)",
     "(20X,'.Estim\xE9',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return count_of(v, kLambdaZEstimated); }},
    {"(12X,'- Autocorrelation',/,15X,'Rho .Estimated',T49,10I10)",
     "(13X,'- Autocorr\xE9lation',/,16X,'Rho .Estim\xE9',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return count_of(v, kRhoEstimated); }},
    {"(15X,'Pi  .Fixed',T49,10I10)",
     "(16X,'Pi  .Fix\xE9',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return count_of(v, kPiFixed); }},
    {"(19X,'.Estimated',T49,10I10)",
     "(20X,'.Estim\xE9',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return count_of(v, kPiEstimated); }},
    {"(12X,'- Total',/,19X,'.Fixed',T49,10I10)",
     "(13X,'- Total',/,20X,'.Fix\xE9',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return total_fixed(v); }},
    {"(19X,'.Estimated',T49,10I10)",
     "(20X,'.Estim\xE9',T49,10I10)",
     [](const Variant& v) -> record_io::Value { return v.NEST; }},
    {"(/,1X,'Mean of observed Y',T49,10D10.2)",
     "(/,1X,'Moyenne de Y observ\xE9',T49,10D10.2)",
     [](const Variant& v) -> record_io::Value { return v.YMEAN; }},
    {"(/,1X,'Mean of estimated E(Y)',T49,10D10.2)",
     "(/,1X,'Moyenne de E(Y) estim\xE9',T49,10D10.2)",
     [](const Variant& v) -> record_io::Value { return v.EYMEAN; }},
};
// clang-format on

constexpr std::size_t kRowCount = std::size(kGeneralRows);

using GeneralLayouts = std::vector<record_io::Layout>;

// Produces one layout per table row, in table order, so that index row of the vector matches
// kGeneralRows[row].
GeneralLayouts compile_rows(bool english) {
  GeneralLayouts layouts;
  layouts.reserve(kRowCount);
  for (const GeneralRow& row : kGeneralRows) {
    // A compile failure in any row surfaces here, on the first report, for both languages.
    layouts.push_back(record_io::compile_layout(english ? row.english : row.french));
  }
  return layouts;
}

// Both statics sit in one function, so the first call compiles the English and the French tables
// together, whichever language is asked for. Later calls reuse them, and C++ static initialisation
// runs each only once.
const GeneralLayouts& general_layouts(bool english) {
  static const GeneralLayouts kEnglish = compile_rows(true);
  static const GeneralLayouts kFrench = compile_rows(false);
  return english ? kEnglish : kFrench;
}

}  // namespace

void write_general_statistics(const RunTables& tables, record_io::RecordWriter& out) {
  // Any nonzero NVS selects English; 0 selects French.
  const GeneralLayouts& layouts = general_layouts(english_report(tables.card));
  // The same index addresses the table and the compiled layouts, which rests on compile_rows
  // keeping the table order.
  for (std::size_t row = 0; row < kRowCount; ++row) {
    const ValueOf value_of = kGeneralRows[row].value_of;
    // Such a row has no value fields, so write_records with an empty list writes only its literal
    // text.
    if (value_of == nullptr) {
      record_io::write_records(out, layouts[row], {});
    } else {
      // The type each lambda returns must suit the row's fields: integers for the I10 rows,
      // doubles for F10 and D10. The degrees-of-freedom row shows NEST - 1, so a variant with NEST
      // 12 shows 11, and the estimated-Beta row likewise shows NBETA - 1.
      write_variant_values(out, layouts[row], tables, value_of);
    }
  }
}

}  // namespace tabvar
