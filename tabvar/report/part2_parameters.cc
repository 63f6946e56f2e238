/*
 * Writes PART II as three blocks in fixed order: Box-Cox, heteroskedasticity, directed
 * autocorrelation. The Box-Cox and autocorrelation blocks first count, over the variants, how many
 * carry each parameter, and skip their heading and rows when every count is zero; the
 * heteroskedasticity block is skipped only when NDT is zero or less. Each parameter row goes
 * through write_parameter_rows with a lambda that copies one variant's status, value and two
 * t-statistics into a ParameterEntry. Every layout is compiled once, in a function-local static,
 * on the first call.
 */
#include "tabvar/report/part2_parameters.h"

#include "tabvar/report/parameter_rows.h"
#include "tabvar/report/report_rows.h"

namespace tabvar {

namespace {

using record_io::compile_layout;
using record_io::Layout;

// Number of variants for which `counts` holds.
template <typename Counts>
int count_variants(const RunTables& tables, Counts counts) {
  // Only the first variant_count(card) variants are tested, so a card with NEQ of zero or less
  // gives 0 and every counted block is skipped.
  int count = 0;
  for (int j = 0; j < variant_count(tables.card); ++j) {
    if (counts(tables.variants[j])) ++count;
  }
  return count;
}

// A group is present in a variant when its LAMXST status is 0 or more; a negative status leaves it
// out.
int lambda_x_group_count(const RunTables& tables, int group) {
  return count_variants(tables, [group](const Variant& v) { return v.LAMXST[group] >= 0; });
}

// Only a RHOST status of exactly 1 counts here, unlike the ">= 0" test on the lambdas, so a status
// of 0 or 2 leaves the matrix out.
int matrix_count(const RunTables& tables, int matrix) {
  return count_variants(tables, [matrix](const Variant& v) { return v.RHOST[matrix] == 1; });
}

// A negative NMATR is clamped to 0, so both loops over the matrices run no times.
int matrices(const RunTables& tables) {
  return tables.card.NMATR > 0 ? tables.card.NMATR : 0;
}

void write_box_cox_block(const RunTables& tables, record_io::RecordWriter& out) {
  static const Layout kEnglishHeading =
      compile_layout("(/,1X,'Box-Cox Transformations',/,1X,23('-'))");
  static const Layout kFrenchHeading =
      compile_layout("(/,1X,'Transformations de Box-Cox',/,1X,26('-'))");
  static const Layout kLambdaY = compile_layout("(/,3X,'LAMBDA(Y)',T49,10A10)");
  // Group 10 keeps its two digits in a two-position field at the same place.
  static const Layout kEnglishGroup = compile_layout("(/,3X,'LAMBDA(X) - Group ',I1,T49,10A10)");
  static const Layout kEnglishGroup10 = compile_layout("(/,3X,'LAMBDA(X) - Group ',I2,T49,10A10)");
  static const Layout kFrenchGroup = compile_layout("(/,3X,'LAMBDA(X) - Groupe ',I1,T49,10A10)");
  static const Layout kFrenchGroup10 = compile_layout("(/,3X,'LAMBDA(X) - Groupe ',I2,T49,10A10)");

  const bool english = english_report(tables.card);
  const int lambda_y_count = count_variants(tables, [](const Variant& v) { return v.LAMYST >= 0; });
  int lambda_x_total = 0;
  for (int g = 0; g < kMaxLambdaGroups; ++g) lambda_x_total += lambda_x_group_count(tables, g);
  // The heading is written only when Y or at least one X group is present in some variant.
  if (lambda_y_count + lambda_x_total <= 0) return;

  record_io::write_records(out, english ? kEnglishHeading : kFrenchHeading, {});
  if (lambda_y_count > 0) {
    write_parameter_rows(out, tables, ParameterRule::lambda, kLambdaY, {}, [](const Variant& v) {
      return ParameterEntry{v.LAMYST, v.LAMY, v.LAMYT0, v.LAMYT1};
    });
  }
  for (int g = 0; g < kMaxLambdaGroups; ++g) {
    if (lambda_x_group_count(tables, g) <= 0) continue;
    // Groups are numbered from 1 in the report: g = 0 prints as group 1, g = 9 as group 10.
    const std::int32_t group = g + 1;
    // Groups 1 to 9 take the I1 layouts; group 10 and any higher number take the I2 ones.
    const Layout& label = group < 10 ? (english ? kEnglishGroup : kFrenchGroup)
                                     : (english ? kEnglishGroup10 : kFrenchGroup10);
    write_parameter_rows(out, tables, ParameterRule::lambda, label, {group}, [g](const Variant& v) {
      return ParameterEntry{v.LAMXST[g], v.LAMX[g], v.LAMXT0[g], v.LAMXT1[g]};
    });
  }
}

void write_heteroskedasticity_block(const RunTables& tables, record_io::RecordWriter& out) {
  static const Layout kVariableRow = compile_layout("(/,3X,A35,2X,A8)");
  static const Layout kLambdaZ = compile_layout("(/,6X,'LAMBDA(Z)',T49,10A10)");
  // With no heteroskedasticity variables the heading is skipped too.
  if (tables.card.NDT <= 0) return;
  write_heteroskedasticity_heading(out, english_report(tables.card));
  // Unlike the other blocks, no variant count is tested here: each of the NDT variables gets its
  // description row and its LAMBDA(Z) rows.
  for (int m = 0; m < tables.card.NDT; ++m) {
    // The description comes from the definitions tables and the name from HNAME, both at index m,
    // into the A35 and A8 fields.
    record_io::write_records(out, kVariableRow, {tables.definitions.HDESC[m], tables.HNAME[m]});
    write_parameter_rows(out, tables, ParameterRule::lambda, kLambdaZ, {}, [m](const Variant& v) {
      return ParameterEntry{v.LAMZST[m], v.LAMZ[m], v.LAMZT0[m], v.LAMZT1[m]};
    });
  }
}

void write_autocorrelation_block(const RunTables& tables, record_io::RecordWriter& out) {
  static const Layout kEnglishHeading =
      compile_layout("(/,1X,'Directed Autocorrelation',/,1X,24('-'))");
  static const Layout kFrenchHeading = compile_layout(
      "(/,1X,'Autocorr\xE9lation Dirig\xE9"
      "e',/,1X,23('-'))");
  static const Layout kRho = compile_layout("(/,6X,'RHO',T49,10A10)");
  static const Layout kPi = compile_layout("(/,6X,'PI',T49,10A10)");

  int rho_total = 0;
  for (int J = 0; J < matrices(tables); ++J) rho_total += matrix_count(tables, J);
  // The heading is written only when at least one matrix has a RHO status of 1 in some variant.
  if (rho_total <= 0) return;

  record_io::write_records(out, english_report(tables.card) ? kEnglishHeading : kFrenchHeading, {});
  for (int J = 0; J < matrices(tables); ++J) {
    // A matrix is skipped, PI row included, when no variant has a RHO status of 1 for it, whatever
    // its PI statuses hold.
    if (matrix_count(tables, J) <= 0) continue;
    write_description_only_row(out, tables.definitions.MATDESC[J]);
    write_parameter_rows(out, tables, ParameterRule::rho, kRho, {}, [J](const Variant& v) {
      // RHO carries a single t-statistic, so 0.0 fills the second t-statistic slot.
      return ParameterEntry{v.RHOST[J], v.RHOVAL[J], v.RHOT0[J], 0.0};
    });
    write_parameter_rows(out, tables, ParameterRule::pi, kPi, {}, [J](const Variant& v) {
      return ParameterEntry{v.PIST[J], v.PIVAL[J], v.PIT0[J], v.PIT1[J]};
    });
  }
}

}  // namespace

// Box-Cox is written first, then heteroskedasticity, then autocorrelation.
void write_parameters(const RunTables& tables, record_io::RecordWriter& out) {
  write_box_cox_block(tables, out);
  write_heteroskedasticity_block(tables, out);
  write_autocorrelation_block(tables, out);
}

}  // namespace tabvar
