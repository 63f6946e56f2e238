/*
 * Reads one variant's results file into its column of the variant table, strictly forward in a
 * fixed order. First come the identification record and record 2's counts. Then come NX+1 two-line
 * BETA records, NR matrix names followed by their RHO and PI records, NZ DELTA/LAMBDA(Z) pairs, an
 * optional LAMBDA(Y), NG LAMBDA(X) records, and finally the general statistics and means. A name
 * the definitions or the name lists lack ends loading with a returned ErrorStop. Limits and
 * unreadable fields throw FatalError, and ResultsPosition records what was being read so hint()
 * can tie that failure to record 2's counts. Warnings go to tables.warnings and change no value.
 */
#include "tabvar/input/variant_loader.h"

#include <algorithm>
#include <string>

#include "record_io/fatal_error.h"
#include "record_io/layout.h"
#include "record_io/named_file.h"
#include "record_io/printable_bytes.h"
#include "tabvar/input/control_input.h"
#include "tabvar/input/definitions_loader.h"
#include "tabvar/input/implied_decimals.h"

namespace tabvar {

namespace {

// Compiled once, through layouts(). The BETA layout puts the name in columns 1-8, the group in
// 11-12, the coefficient in 13-32 and the code in 33-35. Its four F12.4 fields start at 36, 48, 60
// and 72, and the one at 36 is read but not kept.
struct ResultsLayouts {
  record_io::Layout identification = record_io::compile_layout("(A8,2X,A9,I4)");
  record_io::Layout counts = record_io::compile_layout("(8I5)");
  // A BETA or DELTA record's two lines are read one at a time, so that
  // each line's bytes can be looked at: the same fields as one read of
  // "(A8,2X,I2,D20.12,A3,4F12.4,/,4D20.12)".
  record_io::Layout beta = record_io::compile_layout("(A8,2X,I2,D20.12,A3,4F12.4)");
  record_io::Layout parameter_second_line = record_io::compile_layout("(4D20.12)");
  record_io::Layout matrix_name = record_io::compile_layout("(A8)");
  // RHO: flag in column 4, value 5-24, then F12.4 fields at 28-39 (not kept) and 40-51
  // (t-statistic).
  record_io::Layout rho = record_io::compile_layout("(3X,I1,D20.12,3X,2F12.4)");
  // PI: flag in column 4, value 5-24, status 25-27, then F12.4 fields at 28, 40, 52 and 64; only
  // the last two are kept.
  record_io::Layout pi = record_io::compile_layout("(3X,I1,D20.12,I3,4F12.4)");
  record_io::Layout delta = record_io::compile_layout("(A8,2X,I2,D20.12,I3,4F12.4)");
  // Shared by LAMBDA(Z), LAMBDA(Y) and LAMBDA(X): indicator 11-12, value 13-32, status 33-35,
  // t-statistics at 36-47 and 48-59.
  record_io::Layout lambda = record_io::compile_layout("(10X,I2,D20.12,I3,2F12.4)");
  record_io::Layout general = record_io::compile_layout("(6F12.3)");
  record_io::Layout means = record_io::compile_layout("(2D20.12)");
  // The BETA lines, most of a results file, are read where they lie:
  // field by field, in the order read_records would take them, so that
  // the first field that cannot be read is the one reported.
  record_io::InPlaceFields beta_fields{beta};
  record_io::InPlaceFields second_line_fields{parameter_second_line};
};

// A function-local static, so the layouts are compiled on the first call and shared by every later
// load.
const ResultsLayouts& layouts() {
  static const ResultsLayouts compiled;
  return compiled;
}

// A status of 1 counts a parameter as estimated; every other value counts it as fixed.
constexpr std::int32_t kEstimated = 1;

// The real fields of each record whose value the report uses; the fields
// it never reads are left out.
constexpr RealField kBetaFields[] = {
    {13, 20, 12, 'D', "the BETA coefficient"},
    {48, 12, 4, 'F', "the t-statistic of BETA"},
    {60, 12, 4, 'F', "the correlation (Y,X_k) in original units"},
    {72, 12, 4, 'F', "the correlation (Y,X_k) of the Box-Cox transforms"}};
// The first columns and widths match the DELTA layout just as kBetaFields matches the BETA one;
// for example, the t-statistic at 48 is the second F12.4 after the I3 status at 33-35.
constexpr RealField kDeltaFields[] = {
    {13, 20, 12, 'D', "DELTA"},
    {48, 12, 4, 'F', "the t-statistic of DELTA"},
    {60, 12, 4, 'F', "the correlation (Y,X_k) in original units"},
    {72, 12, 4, 'F', "the correlation (Y,X_k) of the Box-Cox transforms"}};
constexpr RealField kSecondLineFields[] = {{1, 20, 12, 'D', "the derivative of Y"},
                                           {21, 20, 12, 'D', "the elasticity of Y"},
                                           {41, 20, 12, 'D', "the derivative of E(Y)"},
                                           {61, 20, 12, 'D', "the elasticity of E(Y)"}};
// Column 40 is the second F12.4 after the 3X at 25-27; the first one, at 28, is not listed because
// it is not used.
constexpr RealField kRhoFields[] = {{5, 20, 12, 'D', "RHO"},
                                    {40, 12, 4, 'F', "the t-statistic of RHO"}};
constexpr RealField kPiFields[] = {{5, 20, 12, 'D', "PI"},
                                   {52, 12, 4, 'F', "the t-statistic of PI against 0"},
                                   {64, 12, 4, 'F', "the t-statistic of PI against 1"}};
constexpr RealField kLambdaFields[] = {{13, 20, 12, 'D', "the value of LAMBDA"},
                                       {36, 12, 4, 'F', "the t-statistic of LAMBDA against 0"},
                                       {48, 12, 4, 'F', "the t-statistic of LAMBDA against 1"}};
constexpr RealField kGeneralFields[] = {
    {1, 12, 3, 'F', "the log-likelihood"},          {13, 12, 3, 'F', "the Pearson R2"},
    {25, 12, 3, 'F', "the adjusted Pearson R2"},    {37, 12, 3, 'F', "the pseudo-(L)-R2"},
    {49, 12, 3, 'F', "the adjusted pseudo-(L)-R2"}, {61, 12, 3, 'F', "the average probability"}};
constexpr RealField kMeansFields[] = {{1, 20, 12, 'D', "the mean of Y"},
                                      {21, 20, 12, 'D', "the mean of E(Y)"}};

// An all-blank name gives an empty string, since find_last_not_of returns npos and npos + 1 wraps
// to 0.
std::string trimmed(const Name& name) {
  std::string text(name.begin(), name.end());
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Record 2. Two of its eight fields are not used.
struct Counts {
  // In layout order, five columns each: nobs 1-5, nx 11-15, nr 16-20, nz 21-25, y_flag 31-35 and
  // ng 36-40.
  std::int32_t nobs = 0, unused1 = 0, nx = 0, nr = 0, nz = 0, unused2 = 0, y_flag = 0, ng = 0;
};

// A BETA or DELTA record, both lines. `code` is the BETA's three-character
// code; a DELTA has its status there instead, as an integer.
struct ParameterRecord {
  long line = 0;  // the record number of its first line
  Name name = blanks<8>();
  std::int32_t group = 0;
  double coefficient = 0.0;
  // Compared with kUntransformed by check_group and stored in LAMCODE.
  std::array<char, 3> code{};
  // Filled only by DELTA records, from the I3 in columns 33-35.
  std::int32_t status = 0;
  double unused = 0.0, t_statistic = 0.0, correlation = 0.0, correlation_box_cox = 0.0;
  double derivative = 0.0, elasticity = 0.0, derivative_expected = 0.0, elasticity_expected = 0.0;

  // The nine statistics in the order of STATLAB; the derivative of Y also
  // stands in row 8 as the numerator of the marginal rate of substitution.
  std::array<double, kStatistics> statistics() const {
    return {coefficient, derivative,          derivative_expected, elasticity, elasticity_expected,
            correlation, correlation_box_cox, derivative,          t_statistic};
  }
};

// A LAMBDA(Z), LAMBDA(Y) or LAMBDA(X) record.
struct LambdaRecord {
  // Only LAMBDA(Y) uses it: 0 means a transformation of its own, any other value one constrained
  // to another.
  std::int32_t indicator = 0;
  double value = 0.0;
  std::int32_t status = 0;
  double t0 = 0.0, t1 = 0.0;
};

class VariantLoader {
 public:
  // variant_ and xref_ refer into tables, so every value read lands directly in the run's variant
  // table; tables and position must outlive the loader.
  VariantLoader(record_io::RecordSource& file, int variant, RunTables& tables,
                ResultsPosition& position)
      : file_(file),
        tables_(tables),
        variant_(tables.variants[variant]),
        xref_(tables.XREF[variant]),
        variant_index_(variant),
        position_(position) {}

  std::optional<ErrorStop> load();

 private:
  std::optional<ErrorStop> load_records();
  void read_identification();
  Counts read_counts();
  std::optional<ErrorStop> load_betas(std::int32_t records, std::int32_t groups);
  void check_group(const ParameterRecord& beta, std::int32_t groups);
  std::optional<ErrorStop> load_matrices(int listed);
  std::optional<ErrorStop> load_heteroskedasticity(std::int32_t groups);
  void load_lambda_y();
  void load_lambda_x(int groups);

  ParameterRecord read_beta();
  ParameterRecord read_delta();
  void read_second_line(ParameterRecord& r);
  void check_bytes(std::initializer_list<TextColumns> text);
  void check_unread_records(const Counts& counts);
  LambdaRecord read_lambda(std::span<const RealField> fields);
  void read(const record_io::Layout& layout, std::initializer_list<record_io::Target> targets,
            std::span<const RealField> fields, std::initializer_list<TextColumns> text = {});
  void reading(const char* what, long index = 0, long total = 0) {
    position_.reading = what;
    position_.index = index;
    position_.total = total;
  }
  [[noreturn]] void refuse(const std::string& detail) const;
  // At `record`: the first line of a two-line record, where its name is.
  ErrorStop stop(ErrorStop::Kind kind, const Name& name, long record) const {
    return {kind, name, variant_.VERS, file_.stream_name(), record, {}, {}};
  }

  record_io::RecordSource& file_;
  RunTables& tables_;
  Variant& variant_;
  const Name& xref_;
  int variant_index_;
  ResultsPosition& position_;
  bool xref_seen_ = false;
};

// Turns no error into a stop: a FatalError still propagates, but for a conversion failure
// position_ first records whether the current record holds a tab. hint() then leaves out its
// counts hint unless the failure was at the end of the file.
std::optional<ErrorStop> VariantLoader::load() {
  try {
    return load_records();
  } catch (const record_io::FatalError& error) {
    if (error.kind() == record_io::Failure::conversion) {
      position_.tab_in_record = file_.record().find('\t') != std::string_view::npos;
    }
    throw;
  }
}

std::optional<ErrorStop> VariantLoader::load_records() {
  // Restarted at 0 and then raised once per BETA and RHO record, and once per estimated PI, DELTA,
  // LAMBDA(Z) and LAMBDA(X). A LAMBDA(Y) adds one only when it is estimated on its own.
  variant_.NEST = 0;
  read_identification();
  const Counts counts = read_counts();
  // nr and ng index arrays of ten entries (the matrix names and RHO/PI values, and LAMX), so
  // larger counts are refused before any record they govern is read.
  if (counts.nr > kMaxMatrices) {
    refuse(std::to_string(counts.nr) + " matrix names listed; at most " +
           std::to_string(kMaxMatrices) + " are allowed");
  }
  if (counts.ng > kMaxLambdaGroups) {
    refuse(std::to_string(counts.ng) + " LAMBDA(X) groups; at most " +
           std::to_string(kMaxLambdaGroups) + " are allowed");
  }
  // Before this point hint() returns an empty string, because there are no counts yet to cite.
  position_.counted = true;
  position_.nx = counts.nx;
  position_.nr = counts.nr;
  position_.nz = counts.nz;
  position_.y_flag = counts.y_flag;
  position_.ng = counts.ng;
  // NX counts the BETA records without the constant, so NX=3 gives four records. An ErrorStop from
  // any step ends loading at once, leaving the later records and the unread-record check undone.
  if (auto stopped = load_betas(counts.nx + 1, counts.ng)) return stopped;
  if (auto stopped = load_matrices(count_of(counts.nr))) return stopped;
  if (auto stopped = load_heteroskedasticity(counts.nz)) return stopped;
  // The LAMBDA(Y) record exists only when the flag is exactly 1; any other value reads none.
  if (counts.y_flag == 1) load_lambda_y();
  load_lambda_x(count_of(counts.ng));
  reading("the general statistics record");
  read(layouts().general,
       {variant_.LOGL, variant_.R2P, variant_.R2PADJ, variant_.R2L, variant_.R2LADJ, variant_.PLIM},
       kGeneralFields);
  reading("the means record");
  read(layouts().means, {variant_.YMEAN, variant_.EYMEAN}, kMeansFields);
  check_unread_records(counts);
  // The warning points to the standard-input line where this variant's X_ref was read, with no
  // column, since the name is wrong there rather than in the results file.
  if (!xref_seen_) {
    tables_.warnings.warn(
        "standard input", tables_.input_lines.xref[static_cast<std::size_t>(variant_index_)], 0,
        "the reference variable X_ref \"" + record_io::printable_bytes(trimmed(xref_)) +
            "\" of variant " + std::to_string(variant_index_ + 1) +
            " is not among the BETA names of " + InputWarnings::shown_file(file_.stream_name()) +
            ": its marginal rates of substitution will be undefined; check the name");
  }
  return std::nullopt;
}

void VariantLoader::read_identification() {
  record_io::read_records(file_, layouts().identification,
                          {variant_.DEPVAR, variant_.VNAME, variant_.VERS});
  check_bytes({{1, 8, "the dependent variable's name (columns 1-8)"},
               {11, 19, "the variant's name (columns 11-19)"}});
  // Warned at column 11 of the header record, where the blank name lies.
  if (variant_.VNAME == blanks<9>()) {
    tables_.warnings.warn(file_, 11,
                          "the variant's name (columns 11-19) is blank: its column of the "
                          "report has no heading; check the header record");
  }
  // Justified only after check_bytes, so the byte checks refer to the columns as they stand in the
  // file.
  variant_.DEPVAR = right_justified(variant_.DEPVAR);
}

Counts VariantLoader::read_counts() {
  Counts c;
  record_io::read_records(file_, layouts().counts,
                          {c.nobs, c.unused1, c.nx, c.nr, c.nz, c.unused2, c.y_flag, c.ng});
  // No text columns: only a tab anywhere in the record is looked for.
  check_bytes({});
  variant_.NOBS = c.nobs;
  variant_.NBETA = c.nx + 1;
  return c;
}

// Matching is by all 8 bytes, blanks included, both for X_ref and for the definitions lookup. A
// later record with an already-seen name overwrites that category's entries and, for X_ref,
// REFDER.
std::optional<ErrorStop> VariantLoader::load_betas(std::int32_t records, std::int32_t groups) {
  for (std::int32_t r = 0; r < records; ++r) {
    ++variant_.NEST;
    reading("BETA record", r + 1, records);
    const ParameterRecord beta = read_beta();
    // Tested before the definitions lookup, so REFDER is set even when this name then causes the
    // stop.
    if (beta.name == xref_) {
      variant_.REFDER = beta.derivative;
      xref_seen_ = true;
    }
    const std::optional<int> k = find_category(tables_.definitions, beta.name);
    if (!k) return stop(ErrorStop::Kind::variable_not_defined, beta.name, beta.line);
    check_group(beta, groups);
    variant_.STATS[*k] = beta.statistics();
    variant_.USED[*k] = 1;
    variant_.LAMCODE[*k] = beta.code;
    variant_.LAMGRP[*k] = beta.group;
  }
  return std::nullopt;
}

// The group of a transformed variable is printed in its LAM row: one
// beyond the groups of the file names a LAMBDA(X) that no record gives.
// An untransformed variable's group is not used, so it is not looked at.
void VariantLoader::check_group(const ParameterRecord& beta, std::int32_t groups) {
  // Group numbers up to the announced count pass, and so does any group of a variable coded as
  // untransformed. For example, with NG=2, group 3 on a transformed variable is warned at column
  // 11 of its first line.
  if (beta.code == kUntransformed || beta.group <= groups) return;
  tables_.warnings.warn(
      InputWarnings::shown_file(file_.stream_name()), beta.line, 11,
      "the LAMBDA(X) group of " + record_io::printable_bytes(trimmed(beta.name)) + " is " +
          std::to_string(beta.group) + " (columns 11-12), but record 2 announces " +
          std::to_string(groups) + " LAMBDA(X) group" + (groups == 1 ? "" : "s") +
          " (columns 36-40): the report shows LAM " + std::to_string(beta.group) +
          " for a group that has no LAMBDA(X) record; check the group number and the count");
}

// The file lists every matrix name before any RHO record, so the names are read in a pass of their
// own. The RHO records then come in listing order, and the PI records after all of them.
std::optional<ErrorStop> VariantLoader::load_matrices(int listed) {
  std::array<Name, kMaxMatrices> names{};
  std::array<long, kMaxMatrices> name_records{};
  for (int n = 0; n < listed; ++n) {
    reading("matrix name", n + 1, listed);
    read(layouts().matrix_name, {names[n]}, {}, {{1, 8, "the matrix name (columns 1-8)"}});
    // The name's own record, kept so that an undefined name is reported where it stands and not at
    // the current record.
    name_records[n] = file_.record_number();
  }

  const std::int32_t nmatr = tables_.card.NMATR;
  for (int n = 0; n < listed; ++n) {
    const std::optional<int> j = find_matrix(tables_.definitions, nmatr, names[n]);
    if (!j) {
      // Checked name by name as the RHO records are reached, so an undefined name stops loading
      // before its own RHO record is read.
      return stop(ErrorStop::Kind::matrix_not_defined, names[n], name_records[n]);
    }
    // RHO is always counted as estimated; its record carries no status.
    variant_.RHOST[*j] = 1;
    std::int32_t unused_flag = 0;
    double unused = 0.0;
    reading("RHO record", n + 1, listed);
    read(layouts().rho, {unused_flag, variant_.RHOVAL[*j], unused, variant_.RHOT0[*j]}, kRhoFields);
    ++variant_.PCOUNT[kRhoEstimated];
    ++variant_.NEST;
  }

  // One PI record for every matrix of the definitions file that bears a
  // listed name, so a name defined twice has two.
  const Definitions& definitions = tables_.definitions;
  for (int n = 0; n < listed; ++n) {
    for (int j = 0; j < count_of(nmatr); ++j) {
      // Duplicate names in the definitions each get their own PI record, in definitions order
      // within each listed name.
      if (definitions.MATNAME[j] != names[n]) continue;
      std::int32_t unused_flag = 0;
      double unused = 0.0, t0 = 0.0, t1 = 0.0;
      reading("PI record", n + 1, listed);
      read(layouts().pi, {unused_flag, variant_.PIVAL[j], variant_.PIST[j], unused, unused, t0, t1},
           kPiFields);
      // PIST comes straight from the record. The t-statistics are kept only for an estimated PI,
      // so a fixed PI keeps PIT0 and PIT1 at 0.
      if (variant_.PIST[j] == kEstimated) {
        ++variant_.PCOUNT[kPiEstimated];
        variant_.PIT0[j] = t0;
        variant_.PIT1[j] = t1;
        ++variant_.NEST;
      } else {
        ++variant_.PCOUNT[kPiFixed];
      }
    }
  }
  return std::nullopt;
}

std::optional<ErrorStop> VariantLoader::load_heteroskedasticity(std::int32_t groups) {
  // Only the first NDT names read from standard input are searched. The first match gives m, so a
  // second DELTA with the same name overwrites the same slot.
  const auto hnames_end = tables_.HNAME.begin() + count_of(tables_.card.NDT);
  for (std::int32_t group = 0; group < groups; ++group) {
    reading("DELTA record", group + 1, groups);
    const ParameterRecord delta = read_delta();
    const auto found = std::find(tables_.HNAME.begin(), hnames_end, delta.name);
    if (found == hnames_end) {
      return stop(ErrorStop::Kind::hetero_variable_not_listed, delta.name, delta.line);
    }
    const auto m = static_cast<std::size_t>(found - tables_.HNAME.begin());

    variant_.HSTATS[m] = delta.statistics();
    if (delta.status == kEstimated) {
      ++variant_.PCOUNT[kDeltaEstimated];
      ++variant_.NEST;
      variant_.HFLAG[m] = 1;
    } else {
      ++variant_.PCOUNT[kDeltaFixed];
      variant_.HFLAG[m] = 0;
    }

    // Each DELTA record is followed directly by its LAMBDA(Z) record, which fills the same slot m.
    reading("LAMBDA(Z) record", group + 1, groups);
    const LambdaRecord lambda_z = read_lambda(kLambdaFields);
    variant_.LAMZ[m] = lambda_z.value;
    variant_.LAMZT0[m] = lambda_z.t0;
    variant_.LAMZT1[m] = lambda_z.t1;
    variant_.LAMZST[m] = lambda_z.status;
    if (lambda_z.status == kEstimated) {
      ++variant_.PCOUNT[kLambdaZEstimated];
      ++variant_.NEST;
    } else {
      ++variant_.PCOUNT[kLambdaZFixed];
    }
  }
  return std::nullopt;
}

void VariantLoader::load_lambda_y() {
  reading("the LAMBDA(Y) record");
  const LambdaRecord lambda_y = read_lambda(kLambdaFields);
  variant_.LAMY = lambda_y.value;
  variant_.LAMYT0 = lambda_y.t0;
  variant_.LAMYT1 = lambda_y.t1;
  // Three cases. With a status other than 1 the value is fixed. An estimated value with indicator
  // 0 is a parameter of its own and adds to NEST. An estimated value with any other indicator is
  // constrained and adds nothing to NEST. Each PCOUNT is set to 1 rather than raised, as there is
  // at most one such record.
  if (lambda_y.status != kEstimated) {
    variant_.LAMYST = 0;
    variant_.PCOUNT[kLambdaYFixed] = 1;
  } else if (lambda_y.indicator == 0) {
    variant_.LAMYST = 1;
    variant_.PCOUNT[kLambdaYDistinct] = 1;
    ++variant_.NEST;
  } else {
    // Constrained to another transformation: estimated, but not a
    // parameter of its own.
    variant_.LAMYST = 1;
    variant_.PCOUNT[kLambdaYConstrained] = 1;
  }
}

// Record g fills slot g of the LAMX arrays, in file order; groups is at most kMaxLambdaGroups, as
// load_records checked.
void VariantLoader::load_lambda_x(int groups) {
  for (int g = 0; g < groups; ++g) {
    reading("LAMBDA(X) group", g + 1, groups);
    const LambdaRecord lambda_x = read_lambda(kLambdaFields);
    variant_.LAMX[g] = lambda_x.value;
    variant_.LAMXT0[g] = lambda_x.t0;
    variant_.LAMXT1[g] = lambda_x.t1;
    if (lambda_x.status == kEstimated) {
      variant_.LAMXST[g] = 1;
      ++variant_.PCOUNT[kLambdaXEstimated];
      ++variant_.NEST;
    } else {
      variant_.LAMXST[g] = 0;
      ++variant_.PCOUNT[kLambdaXFixed];
    }
  }
}

ParameterRecord VariantLoader::read_beta() {
  ParameterRecord r;
  const record_io::InPlaceFields& line = layouts().beta_fields;
  record_io::read_in_place(file_);
  // Taken before the second line is read, so stops and warnings about this record point to its
  // first line, where the name is.
  r.line = file_.record_number();
  // Before the fields: a tab is reported before the error it causes.
  check_bytes({{1, 8, "the variable's name (columns 1-8)"}});
  // Field indices follow the layout's order: name, group, coefficient, code, then the four F12.4
  // fields.
  line.text(file_, 0).copy_to(r.name);
  r.group = line.integer(file_, 1);
  r.coefficient = line.real(file_, 2);
  line.text(file_, 3).copy_to(r.code);
  r.unused = line.real(file_, 4);
  r.t_statistic = line.real(file_, 5);
  r.correlation = line.real(file_, 6);
  r.correlation_box_cox = line.real(file_, 7);
  // Run only once all eight fields have converted; a failed conversion throws before reaching
  // here.
  check_decimal_points(tables_.warnings, file_, kBetaFields);
  read_second_line(r);
  return r;
}

// Read as a whole through read(), unlike BETA. The DELTA status goes into status, and the code
// keeps its default.
ParameterRecord VariantLoader::read_delta() {
  ParameterRecord r;
  read(layouts().delta,
       {r.name, r.group, r.coefficient, r.status, r.unused, r.t_statistic, r.correlation,
        r.correlation_box_cox},
       kDeltaFields, {{1, 8, "the heteroskedasticity variable's name (columns 1-8)"}});
  r.line = file_.record_number();
  read_second_line(r);
  return r;
}

void VariantLoader::read_second_line(ParameterRecord& r) {
  // After the first line, the end of the file is a fatal error, as after
  // the slash of a layout.
  const record_io::InPlaceFields& line = layouts().second_line_fields;
  record_io::read_in_place(file_);
  check_bytes({});
  r.derivative = line.real(file_, 0);
  r.elasticity = line.real(file_, 1);
  r.derivative_expected = line.real(file_, 2);
  r.elasticity_expected = line.real(file_, 3);
  check_decimal_points(tables_.warnings, file_, kSecondLineFields);
}

// The byte check runs on both paths: before rethrowing a conversion failure, or after a good read.
// Decimal points are checked only after a good read. Other failures, such as the end of the file,
// are rethrown with no check.
void VariantLoader::read(const record_io::Layout& layout,
                         std::initializer_list<record_io::Target> targets,
                         std::span<const RealField> fields,
                         std::initializer_list<TextColumns> text) {
  try {
    record_io::read_records(file_, layout, targets);
  } catch (const record_io::FatalError& error) {
    // The record that could not be read: its tab or UTF-8 text, if any,
    // is said first, as the likely cause.
    if (error.kind() == record_io::Failure::conversion) check_bytes(text);
    throw;
  }
  check_bytes(text);
  check_decimal_points(tables_.warnings, file_, fields);
}

void VariantLoader::check_bytes(std::initializer_list<TextColumns> text) {
  // The width is the record's own length, so the tab check covers the whole line, however long.
  check_record_bytes(tables_.warnings, file_, file_.record().size(), text);
}

void VariantLoader::check_unread_records(const Counts& counts) {
  // Taken before the loop, since next_record moves the record number past the means record.
  const long last_read = file_.record_number();
  long first_unread = 0;
  long unread = 0;
  while (file_.next_record()) {
    // Lines of only blanks and tabs are skipped and not counted. For example, two blank lines and
    // one data line after the means record give "1 record is", pointing at the data line.
    if (file_.record().find_first_not_of(" \t") == std::string_view::npos) continue;
    if (first_unread == 0) first_unread = file_.record_number();
    ++unread;
  }
  if (unread == 0) return;
  tables_.warnings.warn(InputWarnings::shown_file(file_.stream_name()), first_unread, 0,
                        std::to_string(unread) + (unread == 1 ? " record is" : " records are") +
                            " left unread after the means record (record " +
                            std::to_string(last_read) + "): the counts of record 2 (NX=" +
                            std::to_string(counts.nx) + ", NR=" + std::to_string(counts.nr) +
                            ", NZ=" + std::to_string(counts.nz) + ", LAMBDA(Y) flag " +
                            std::to_string(counts.y_flag) + ", NG=" + std::to_string(counts.ng) +
                            ") describe fewer records than the file holds; check them");
}

LambdaRecord VariantLoader::read_lambda(std::span<const RealField> fields) {
  LambdaRecord r;
  read(layouts().lambda, {r.indicator, r.value, r.status, r.t0, r.t1}, fields);
  return r;
}

// Always throws a limit error at the current record, so a caller never continues past it.
void VariantLoader::refuse(const std::string& detail) const {
  throw record_io::FatalError::limit(file_.stream_name(), file_.record_number(), detail);
}

}  // namespace

std::string ResultsPosition::hint(bool end_of_file) const {
  // A tab in a record that failed to convert is taken as the likely cause, so the counts are not
  // blamed then. At the end of the file they still are.
  if (!counted || (tab_in_record && !end_of_file)) return {};
  std::string record = reading;
  // Single records (total 0) get no "n of m"; for example, BETA record 3 of 5 reads "BETA record 3
  // of 5".
  if (total > 0) record += " " + std::to_string(index) + " of " + std::to_string(total);
  const std::string counts = "the counts of record 2 (NX=" + std::to_string(nx) +
                             ", NR=" + std::to_string(nr) + ", NZ=" + std::to_string(nz) +
                             ", LAMBDA(Y) flag " + std::to_string(y_flag) +
                             ", NG=" + std::to_string(ng) + ")";
  return end_of_file ? "; the file ends where " + counts + " ask for " + record + ": check them"
                     : "; this record was read as " + record + " by " + counts + ": check them";
}

std::optional<ErrorStop> load_variant(std::unique_ptr<record_io::RecordSource> file, int variant,
                                      RunTables& tables, ResultsPosition& position) {
  std::optional<ErrorStop> stopped = VariantLoader(*file, variant, tables, position).load();
  // Reached after a normal return or an error stop; a FatalError thrown by load() passes over this
  // call.
  record_io::close_file(file);
  return stopped;
}

// Moves the text up to its last non-blank to the right end and keeps any blanks inside it. "AB"
// followed by six blanks becomes six blanks then "AB", and an all-blank name comes back unchanged.
Name right_justified(const Name& name) {
  const auto last = std::find_if(name.rbegin(), name.rend(), [](char c) { return c != ' '; });
  if (last == name.rend()) return name;
  const auto length = static_cast<std::size_t>(name.rend() - last);  // up to the last non-blank
  Name justified = blanks<8>();
  std::copy_n(name.begin(), length, justified.end() - static_cast<std::ptrdiff_t>(length));
  return justified;
}

}  // namespace tabvar
