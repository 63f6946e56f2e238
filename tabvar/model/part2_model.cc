// PART II: the Box-Cox exponents of Y and of the groups of X, the
// exponents LAMBDA(Z) of the heteroskedasticity variables, and RHO and PI
// of every matrix some variant uses, each with its unconditional
// t-statistics against 0 and (but RHO) against 1.
#include <functional>
#include <string>

#include "tabvar/model/labels.h"
#include "tabvar/model/model_parts.h"

namespace tabvar {

namespace {

// One parameter of one variant as the variant table holds it.
struct ParameterEntry {
  std::int32_t status = -1;  // -1 absent, 0 fixed, 1 estimated, other: as read
  double value = 0.0;
  double t_against_zero = 0.0;
  double t_against_one = 0.0;
};

enum class ParameterRule {
  lambda,  // LAMBDA(Y), (X), (Z): value shown from status 0 on
  rho,     // value shown when estimated; no row against 1, never fixed
  pi,      // value shown for every status but -1
};

bool value_shown(ParameterRule rule, std::int32_t status) {
  switch (rule) {
    case ParameterRule::lambda:
      return status >= 0;
    case ParameterRule::rho:
      return status == 1;
    case ParameterRule::pi:
      return status != -1;
  }
  return false;
}

using EntryOf = std::function<ParameterEntry(const Variant&)>;

// The keys of a parameter's three rows.
struct ParameterKeys {
  std::string_view value, against_zero, against_one;
};
constexpr ParameterKeys kLambdaY{"lambda_y", "lambda_y_t_against_zero", "lambda_y_t_against_one"};
constexpr ParameterKeys kLambdaX{"lambda_x", "lambda_x_t_against_zero", "lambda_x_t_against_one"};
constexpr ParameterKeys kLambdaZ{"lambda_z", "lambda_z_t_against_zero", "lambda_z_t_against_one"};
constexpr ParameterKeys kRho{"rho", "rho_t_against_zero", ""};
constexpr ParameterKeys kPi{"pi", "pi_t_against_zero", "pi_t_against_one"};

// The value row under the parameter's label, the row against 0 (the
// t-statistic, or Fixed) and, but for RHO, the row against 1.
void add_parameter_rows(ModelVariable& variable, const ModelInput& in, const ParameterKeys& keys,
                        std::string_view label, int indent, ParameterRule rule,
                        const EntryOf& entry_of) {
  const int variants = in.variants;
  ModelRow values = labelled_row(keys.value, label, indent, 0, CellLayout::fixed);
  values.blank_line_before = true;
  ModelRow against_zero = continuation_row(keys.against_zero, CellLayout::t_statistic);
  ModelRow against_one = continuation_row(keys.against_one, CellLayout::t_against_one);
  for (ModelRow* row : {&values, &against_zero, &against_one}) {
    row->cells.assign(static_cast<std::size_t>(variants), ModelCell{});
  }
  for (int j = 0; j < variants; ++j) {
    const ParameterEntry entry = entry_of(in.tables.variants[j]);
    if (value_shown(rule, entry.status)) values.cells[j] = ModelCell::of_number(entry.value);
    if (entry.status == 1) {
      against_zero.cells[j] = ModelCell::of_number(entry.t_against_zero);
      against_one.cells[j] = ModelCell::of_number(entry.t_against_one);
    } else if (entry.status == 0 && rule != ParameterRule::rho) {
      against_zero.cells[j] = ModelCell::held_fixed();
    }
  }
  variable.rows.push_back(std::move(values));
  variable.rows.push_back(std::move(against_zero));
  if (rule != ParameterRule::rho) variable.rows.push_back(std::move(against_one));
}

// Number of variants for which `holds` is true.
template <typename Holds>
int count_variants(const ModelInput& in, Holds holds) {
  int count = 0;
  for (int j = 0; j < in.variants; ++j) {
    if (holds(in.tables.variants[j])) ++count;
  }
  return count;
}

int matrices(const ModelInput& in) {
  return in.tables.card.NMATR > 0 ? in.tables.card.NMATR : 0;
}

ModelBlock heading_block(std::string_view key, std::string_view title) {
  ModelBlock block;
  block.key = std::string(key);
  block.heading = ModelBlock::Heading::underlined;
  block.title = std::string(title);
  return block;
}

void add_box_cox_block(ModelPart& part, const ModelInput& in) {
  const int lambda_y_count = count_variants(in, [](const Variant& v) { return v.LAMYST >= 0; });
  std::array<int, kMaxLambdaGroups> group_counts{};
  int lambda_x_total = 0;
  for (int g = 0; g < kMaxLambdaGroups; ++g) {
    group_counts[g] = count_variants(in, [g](const Variant& v) { return v.LAMXST[g] >= 0; });
    lambda_x_total += group_counts[g];
  }
  if (lambda_y_count + lambda_x_total <= 0) return;

  ModelBlock block = heading_block("box_cox", box_cox_heading(in.language));
  if (lambda_y_count > 0) {
    ModelVariable variable;
    add_parameter_rows(variable, in, kLambdaY, "LAMBDA(Y)", 3, ParameterRule::lambda,
                       [](const Variant& v) {
                         return ParameterEntry{v.LAMYST, v.LAMY, v.LAMYT0, v.LAMYT1};
                       });
    block.variables.push_back(std::move(variable));
  }
  for (int g = 0; g < kMaxLambdaGroups; ++g) {
    if (group_counts[g] <= 0) continue;
    ModelVariable variable;
    variable.name = std::to_string(g + 1);
    add_parameter_rows(variable, in, kLambdaX, lambda_x_label(in.language, g + 1), 3,
                       ParameterRule::lambda, [g](const Variant& v) {
                         return ParameterEntry{v.LAMXST[g], v.LAMX[g], v.LAMXT0[g], v.LAMXT1[g]};
                       });
    block.variables.push_back(std::move(variable));
  }
  part.blocks.push_back(std::move(block));
}

// Every heteroskedasticity variable, whether or not a variant uses it.
void add_heteroskedasticity_block(ModelPart& part, const ModelInput& in) {
  if (in.tables.card.NDT <= 0) return;
  ModelBlock block = heading_block("heteroskedasticity", heteroskedasticity_heading(in.language));
  for (int m = 0; m < in.tables.card.NDT; ++m) {
    ModelVariable variable;
    variable.heading = ModelVariable::Heading::description_and_name;
    variable.name = trailing_trimmed(in.tables.HNAME[m]);
    variable.description = trailing_trimmed(in.tables.definitions.HDESC[m]);
    add_parameter_rows(variable, in, kLambdaZ, "LAMBDA(Z)", 6, ParameterRule::lambda,
                       [m](const Variant& v) {
                         return ParameterEntry{v.LAMZST[m], v.LAMZ[m], v.LAMZT0[m], v.LAMZT1[m]};
                       });
    block.variables.push_back(std::move(variable));
  }
  part.blocks.push_back(std::move(block));
}

// The matrices that some variant uses, in the order of the definitions.
void add_autocorrelation_block(ModelPart& part, const ModelInput& in) {
  ModelBlock block = heading_block("autocorrelation", autocorrelation_heading(in.language));
  for (int J = 0; J < matrices(in); ++J) {
    if (count_variants(in, [J](const Variant& v) { return v.RHOST[J] == 1; }) <= 0) continue;
    ModelVariable variable;
    variable.heading = ModelVariable::Heading::description_only;
    variable.name = trailing_trimmed(in.tables.definitions.MATNAME[J]);
    variable.description = trailing_trimmed(in.tables.definitions.MATDESC[J]);
    add_parameter_rows(variable, in, kRho, "RHO", 6, ParameterRule::rho, [J](const Variant& v) {
      return ParameterEntry{v.RHOST[J], v.RHOVAL[J], v.RHOT0[J], 0.0};
    });
    add_parameter_rows(variable, in, kPi, "PI", 6, ParameterRule::pi, [J](const Variant& v) {
      return ParameterEntry{v.PIST[J], v.PIVAL[J], v.PIT0[J], v.PIT1[J]};
    });
    block.variables.push_back(std::move(variable));
  }
  if (!block.variables.empty()) part.blocks.push_back(std::move(block));
}

}  // namespace

ModelPart build_parameters(const ModelInput& in) {
  ModelPart part;
  add_box_cox_block(part, in);
  add_heteroskedasticity_block(part, in);
  add_autocorrelation_block(part, in);
  return part;
}

}  // namespace tabvar
