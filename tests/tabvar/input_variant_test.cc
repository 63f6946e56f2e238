// The variant loader: what one results file leaves in its column of the
// variant table, counts and statuses included, and when it stops.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "record_io/fatal_error.h"
#include "tabvar/input/run_tables.h"
#include "tabvar/input/variant_loader.h"
#include "tests/tabvar/input_test_helpers.h"

namespace {

using tabvar::ErrorStop;
using tabvar::RunTables;
using tabvar::Variant;
using tabvar_test::fixture;
using tabvar_test::name;
using tabvar_test::reader;
using tabvar_test::sp;
using tabvar_test::text;

// One record of fixed columns: a positive width right-justifies the field
// (numbers), a negative one left-justifies it (names, codes).
std::string row(std::initializer_list<std::pair<std::string, int>> fields) {
  // Builds one fixed-column record. For example, {{"50", 5}} gives "   50" and {{"AGE1", -8}}
  // gives "AGE1    ". The record always ends in "\n".
  std::string line;
  for (const auto& [value, width] : fields) {
    const std::size_t w = static_cast<std::size_t>(width < 0 ? -width : width);
    // The padding is w minus the value's length, so each value must fit within its width. Every
    // call in this file passes values that do.
    const std::string pad(w - value.size(), ' ');
    line += width < 0 ? value + pad : pad + value;
  }
  return line + "\n";
}

std::string identification(const std::string& depvar, const std::string& vname,
                           const std::string& vers) {
  // Header record: the dependent variable in columns 1-8, columns 9-10 blank, the variant's name
  // in columns 11-19 and the version right-justified in columns 20-23.
  return row({{depvar, -8}, {"", 2}, {vname, -9}, {vers, 4}});
}

std::string counts(const std::string& nobs, const std::string& nx, const std::string& nr,
                   const std::string& nz, const std::string& y_flag, const std::string& ng) {
  // Record 2 holds eight I5 fields. NOBS is in columns 1-5, NX in 11-15, NR in 16-20, NZ in 21-25,
  // the LAMBDA(Y) flag in 31-35 and NG in 36-40. The second and sixth fields are always written as
  // 0.
  return row({{nobs, 5}, {"0", 5}, {nx, 5}, {nr, 5}, {nz, 5}, {"0", 5}, {y_flag, 5}, {ng, 5}});
}

// A BETA record (code in positions 33-35) or a DELTA record (status
// there), with its coefficient, t-statistic and derivative of Y; the other
// statistics are 0.
std::string parameter(const std::string& n, const std::string& group, const std::string& value,
                      const std::string& code_or_status, const std::string& t,
                      const std::string& derivative) {
  // First record: name in columns 1-8, group in columns 11-12, value in 13-32 and code or status
  // in 33-35, then four 12-wide statistics: a fixed 9, t, 0 and 0. The second record starts with
  // the derivative in a 20-wide field.
  return row({{n, -8},
              {"", 2},
              {group, 2},
              {value, 20},
              {code_or_status, 3},
              {"9", 12},
              {t, 12},
              {"0", 12},
              {"0", 12}}) +
         row({{derivative, 20}, {"0", 20}, {"0", 20}, {"0", 20}});
}

std::string lambda(const std::string& indicator, const std::string& value,
                   const std::string& status, const std::string& t0, const std::string& t1) {
  // Columns 1-10 are blank, the indicator is in 11-12, the value in 13-32, the status in 33-35,
  // and the two t-statistics in 36-47 and 48-59.
  return row({{"", 10}, {indicator, 2}, {value, 20}, {status, 3}, {t0, 12}, {t1, 12}});
}

std::string rho(const std::string& value, const std::string& t0) {
  // Column 4 holds a 0 and the value is in columns 5-24. Columns 25-27 are left blank where a PI
  // record puts its status. The fixed 9 is in 28-39 and t0 in 40-51.
  return row({{"", 3}, {"0", 1}, {value, 20}, {"", 3}, {"9", 12}, {t0, 12}});
}

std::string pi(const std::string& value, const std::string& status, const std::string& t0,
               const std::string& t1) {
  // Same layout as rho up to column 24, then the status in 25-27, two fixed 9 fields, and t0 and
  // t1 after them.
  return row(
      {{"", 3}, {"0", 1}, {value, 20}, {status, 3}, {"9", 12}, {"9", 12}, {t0, 12}, {t1, 12}});
}

// The general statistics 1 to 6 and the means 7 and 8.
const std::string kClosingRecords =
    row({{"1.0", 12}, {"2.0", 12}, {"3.0", 12}, {"4.0", 12}, {"5.0", 12}, {"6.0", 12}}) +
    row({{"7.0", 20}, {"8.0", 20}});

// Definitions of the fixture: categories AGE1, AGE2, LOGINC; matrices
// WCONT, WDIST; one heteroskedasticity variable LOGINC.
std::unique_ptr<RunTables> fixture_tables() {
  // NEQ=2 gives variants 0 and 1. NDT=1 makes HNAME[0] the only listed heteroskedasticity name.
  auto tables = std::make_unique<RunTables>();
  tables->card.NEQ = 2;
  tables->card.NDT = 1;
  tables->card.NMATR = 2;
  tables->HNAME[0] = name("LOGINC");
  auto& d = tables->definitions;
  // Categories take indexes in the order added: AGE1 is 0, AGE2 is 1 and LOGINC is 2. The tests
  // index USED, STATS and LAMGRP this way.
  d.add_category(name("AGE1"), 0, tabvar::blanks<35>());
  d.add_category(name("AGE2"), 0, tabvar::blanks<35>());
  d.add_category(name("LOGINC"), 0, tabvar::blanks<35>());
  // Matrix index 0 is WCONT and index 1 is WDIST; RHOST, PIST and the other per-matrix arrays
  // follow these indexes.
  d.MATNAME[0] = name("WCONT");
  d.MATNAME[1] = name("WDIST");
  return tables;
}

std::optional<ErrorStop> load(RunTables& tables, int variant, std::string file) {
  // The stream name given here is the one the fatal-error tests expect back from
  // FatalError::stream().
  return tabvar::load_variant(reader(std::move(file), "file \"results\""), variant, tables);
}

void expect_statistics(const std::array<double, 9>& actual, const std::array<double, 9>& expected) {
  // The trace message numbers statistics from 1. Index 0 holds the value and index 8 the
  // t-statistic, as the repeated-names test checks.
  for (std::size_t s = 0; s < 9; ++s) EXPECT_DOUBLE_EQ(actual[s], expected[s]) << "s = " << s + 1;
}

using Counts = std::array<std::int32_t, tabvar::kParameterKinds>;

TEST(TabvarInputVariant, BaseFileFillsItsColumnAndNoOther) {
  auto tables = fixture_tables();
  // XREF[1] is the reference variable of variant 1, so REFDER below comes from LOGINC's BETA
  // record.
  tables->XREF[1] = name("LOGINC");
  ASSERT_EQ(load(*tables, 1, fixture("results_base.txt")), std::nullopt);
  const Variant& v = tables->variants[1];

  EXPECT_EQ(text(v.DEPVAR), "    LOGY");
  EXPECT_EQ(text(v.VNAME), "BASE-MOD1");
  EXPECT_EQ(v.VERS, 11);
  EXPECT_EQ(v.NOBS, 100);
  EXPECT_EQ(v.NBETA, 2);
  // 2 BETA, 1 RHO, PI, DELTA, LAMBDA(Z) and the distinct LAMBDA(Y)
  // estimated; the one LAMBDA(X) is fixed.
  EXPECT_EQ(v.NEST, 7);
  EXPECT_EQ(v.PCOUNT, (Counts{1, 1, 0, 1, 1, 0, 1, 0, 0, 1, 0, 1, 0}));
  EXPECT_DOUBLE_EQ(v.REFDER, -0.5);

  expect_statistics(v.STATS[0], {1.5, 1.0, 1.1, 0.2, 0.21, 0.3, 0.4, 1.0, 2.5});
  expect_statistics(v.STATS[2], {-0.75, -0.5, -0.55, -0.6, -0.65, -0.15, -0.25, -0.5, -4.25});
  // AGE2 has no record in the file, so its row stays all zero and USED[1] stays 0.
  expect_statistics(v.STATS[1], {0, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(v.USED[0], 1);
  EXPECT_EQ(v.USED[1], 0);
  EXPECT_EQ(v.USED[2], 1);
  EXPECT_EQ(v.LAMGRP[0], 1);
  EXPECT_EQ(v.LAMGRP[2], 2);
  // Categories that were read keep their code as written, blanks included. An unread category's
  // code stays all NUL bytes.
  EXPECT_EQ(text(v.LAMCODE[0]), "   ");
  EXPECT_EQ(text(v.LAMCODE[2]), " nl");
  EXPECT_EQ(text(v.LAMCODE[1]), std::string(3, '\0'));

  EXPECT_EQ(v.RHOST[0], 1);
  EXPECT_DOUBLE_EQ(v.RHOVAL[0], 0.45);
  EXPECT_DOUBLE_EQ(v.RHOT0[0], 3.1);
  // A status of -1 marks a matrix, group or variable the file did not mention.
  EXPECT_EQ(v.RHOST[1], -1);
  EXPECT_EQ(v.PIST[0], 1);
  EXPECT_DOUBLE_EQ(v.PIVAL[0], 0.1);
  EXPECT_DOUBLE_EQ(v.PIT0[0], 1.5);
  EXPECT_DOUBLE_EQ(v.PIT1[0], -2.5);
  EXPECT_EQ(v.PIST[1], -1);

  expect_statistics(v.HSTATS[0], {0.5, 1.2, 1.4, 1.3, 1.5, 0.7, 0.8, 1.2, 6.0});
  EXPECT_EQ(v.HFLAG[0], 1);
  EXPECT_DOUBLE_EQ(v.LAMZ[0], 0.3);
  EXPECT_DOUBLE_EQ(v.LAMZT0[0], 1.2);
  EXPECT_DOUBLE_EQ(v.LAMZT1[0], -3.4);
  EXPECT_EQ(v.LAMZST[0], 1);
  EXPECT_EQ(v.HFLAG[1], -1);
  EXPECT_EQ(v.LAMZST[1], -1);

  EXPECT_DOUBLE_EQ(v.LAMY, 0.25);
  EXPECT_DOUBLE_EQ(v.LAMYT0, 2.0);
  EXPECT_DOUBLE_EQ(v.LAMYT1, -5.0);
  EXPECT_EQ(v.LAMYST, 1);
  EXPECT_DOUBLE_EQ(v.LAMX[0], 0.7);
  EXPECT_DOUBLE_EQ(v.LAMXT0[0], 9.9999);
  EXPECT_EQ(v.LAMXST[0], 0);
  EXPECT_EQ(v.LAMXST[1], -1);

  EXPECT_DOUBLE_EQ(v.LOGL, -123.456);
  EXPECT_DOUBLE_EQ(v.R2P, 0.512);
  EXPECT_DOUBLE_EQ(v.R2PADJ, 0.498);
  EXPECT_DOUBLE_EQ(v.R2L, 0.45);
  EXPECT_DOUBLE_EQ(v.R2LADJ, 0.44);
  EXPECT_DOUBLE_EQ(v.PLIM, 0.01);
  EXPECT_DOUBLE_EQ(v.YMEAN, 12.34);
  EXPECT_DOUBLE_EQ(v.EYMEAN, 12.0);

  // Variant 0 was never loaded, so it keeps its initial values. These include the 1 in the second
  // PCOUNT slot and the -1 statuses.
  const Variant& untouched = tables->variants[0];
  EXPECT_EQ(untouched.VERS, 0);
  EXPECT_EQ(untouched.NEST, 0);
  EXPECT_EQ(untouched.PCOUNT, (Counts{0, 1}));
  EXPECT_EQ(untouched.USED[0], 0);
  EXPECT_EQ(untouched.HFLAG[0], -1);
  EXPECT_EQ(untouched.LAMYST, -1);
}

TEST(TabvarInputVariant, StatusesOtherThanOneCountAsFixedAndSomeAreKeptAsRead) {
  auto tables = fixture_tables();
  // NX=0 gives one BETA, NR=1 one matrix name, NZ=1 one DELTA with its LAMBDA(Z), flag 1 one
  // LAMBDA(Y), and NG=2 two LAMBDA(X) groups.
  const std::string file =
      identification("Y", "STATUSES", "3") + counts("50", "0", "1", "1", "1", "2") +
      parameter("AGE1", "1", "1.0", "", "1.0", "4.0") + "WDIST\n" + rho("0.3", "2.0") +
      pi("0.2", "7", "8.5", "9.5") +                        // fixed: no t-statistics kept
      parameter("LOGINC", "0", "0.4", "2", "3.0", "1.0") +  // DELTA fixed
      lambda("0", "0.6", "5", "1.0", "2.0") +               // LAMBDA(Z) fixed
      lambda("3", "0.9", "1", "4.0", "5.0") +               // LAMBDA(Y) constrained
      lambda("0", "0.1", "1", "1.0", "1.0") + lambda("0", "0.2", "3", "1.0", "1.0") +
      kClosingRecords;
  ASSERT_EQ(load(*tables, 0, file), std::nullopt);
  const Variant& v = tables->variants[0];

  // WDIST is matrix 1, so its PI lands in column 1. Status 7 is kept as read, while its
  // t-statistics are zeroed.
  EXPECT_EQ(v.PIST[1], 7);
  EXPECT_DOUBLE_EQ(v.PIVAL[1], 0.2);
  EXPECT_DOUBLE_EQ(v.PIT0[1], 0.0);
  EXPECT_DOUBLE_EQ(v.PIT1[1], 0.0);
  // DELTA status 2 is stored as 0 in HFLAG, but LAMBDA(Z) status 5 is kept. A LAMBDA(X) status of
  // 3 becomes 0 in LAMXST[1].
  EXPECT_EQ(v.HFLAG[0], 0);
  EXPECT_EQ(v.LAMZST[0], 5);
  EXPECT_EQ(v.LAMYST, 1);
  EXPECT_DOUBLE_EQ(v.LAMY, 0.9);
  EXPECT_EQ(v.LAMXST[0], 1);
  EXPECT_EQ(v.LAMXST[1], 0);
  // Only NG=2 groups were read, so group 2 keeps -1.
  EXPECT_EQ(v.LAMXST[2], -1);
  // BETA, RHO and the first LAMBDA(X); a constrained LAMBDA(Y) is not one
  // of the estimated parameters.
  EXPECT_EQ(v.NEST, 3);
  EXPECT_EQ(v.PCOUNT, (Counts{0, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 0, 0}));
  // LOGL is the first closing statistic (1.0) and EYMEAN the second mean (8.0).
  EXPECT_DOUBLE_EQ(v.LOGL, 1.0);
  EXPECT_DOUBLE_EQ(v.EYMEAN, 8.0);
  EXPECT_EQ(v.REFDER, 0.0) << "no BETA record is named like XREF";
}

TEST(TabvarInputVariant, FixedLambdaY) {
  auto tables = fixture_tables();
  // NX=-1 means no BETA records. With NR, NZ and NG all zero, the only parameter record is the
  // LAMBDA(Y) record that flag 1 asks for.
  const std::string file = identification("Y", "FIXED-Y", "4") +
                           counts("50", "-1", "0", "0", "1", "0") +
                           lambda("0", "1.0", "0", "7.0", "8.0") + kClosingRecords;
  ASSERT_EQ(load(*tables, 0, file), std::nullopt);
  const Variant& v = tables->variants[0];
  // A fixed LAMBDA(Y) with status 0 still keeps its t0 of 7.0 as read.
  EXPECT_EQ(v.LAMYST, 0);
  EXPECT_DOUBLE_EQ(v.LAMYT0, 7.0);
  EXPECT_EQ(v.NBETA, 0);
  EXPECT_EQ(v.NEST, 0);
  EXPECT_EQ(v.PCOUNT, (Counts{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST(TabvarInputVariant, RepeatedNamesOverwriteAndCountTwice) {
  auto tables = fixture_tables();
  // XREF[0] names AGE2, so the derivative of the last AGE2 record read (20.0) becomes REFDER.
  tables->XREF[0] = name("AGE2");
  // y-flag 2: no LAMBDA(Y) record; the file ends right after the means,
  // so reading one would run out of records.
  const std::string file =
      identification("Y", "TWICE", "5") + counts("50", "1", "0", "2", "2", "0") +
      parameter("AGE2", "3", "1.0", " nl", "1.0", "10.0") +
      parameter("AGE2", "4", "2.0", "   ", "2.0", "20.0") +
      parameter("LOGINC", "0", "0.5", "1", "3.0", "1.0") + lambda("0", "0.1", "1", "1.0", "1.0") +
      parameter("LOGINC", "0", "0.7", "0", "4.0", "2.0") + lambda("0", "0.2", "0", "2.0", "2.0") +
      kClosingRecords;
  ASSERT_EQ(load(*tables, 0, file), std::nullopt);
  const Variant& v = tables->variants[0];

  // The second AGE2 record overwrites the first: value 2.0 and t 2.0. LAMGRP and LAMCODE also come
  // from it.
  EXPECT_DOUBLE_EQ(v.STATS[1][0], 2.0);
  EXPECT_DOUBLE_EQ(v.STATS[1][8], 2.0);
  EXPECT_EQ(v.LAMGRP[1], 4);
  EXPECT_EQ(text(v.LAMCODE[1]), "   ");
  EXPECT_DOUBLE_EQ(v.REFDER, 20.0);
  EXPECT_DOUBLE_EQ(v.HSTATS[0][0], 0.7);
  EXPECT_DOUBLE_EQ(v.HSTATS[0][8], 4.0);
  // The second DELTA and its LAMBDA(Z) have status 0, so they overwrite the earlier estimated
  // ones.
  EXPECT_EQ(v.HFLAG[0], 0);
  EXPECT_DOUBLE_EQ(v.LAMZ[0], 0.2);
  EXPECT_EQ(v.LAMZST[0], 0);
  EXPECT_EQ(v.NBETA, 2);
  EXPECT_EQ(v.NEST, 4);  // two BETA, the first DELTA and its LAMBDA(Z)
  EXPECT_EQ(v.PCOUNT, (Counts{0, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(v.LAMYST, -1);
  // NR=0 means no RHO or PI records were read, so every matrix keeps -1.
  for (int j = 0; j < tabvar::kMaxMatrices; ++j) {
    EXPECT_EQ(v.RHOST[j], -1);
    EXPECT_EQ(v.PIST[j], -1);
  }
}

TEST(TabvarInputVariant, MatrixNamedTwiceInTheDefinitionsHasOneRhoAndTwoPi) {
  auto tables = fixture_tables();
  // WCONT is both matrix 0 and matrix 2. The RHO goes to index 0 only, and the two PI records go
  // to indexes 0 and 2 in order.
  tables->card.NMATR = 3;
  tables->definitions.MATNAME[2] = name("WCONT");
  const std::string file = identification("Y", "TWO-PI", "6") +
                           counts("50", "-1", "1", "0", "0", "0") + "WCONT\n" + rho("0.3", "2.0") +
                           pi("0.1", "1", "1.5", "2.5") + pi("0.2", "0", "3.5", "4.5") +
                           kClosingRecords;
  ASSERT_EQ(load(*tables, 0, file), std::nullopt);
  const Variant& v = tables->variants[0];
  EXPECT_EQ(v.RHOST[0], 1);
  EXPECT_EQ(v.RHOST[2], -1);
  EXPECT_DOUBLE_EQ(v.PIVAL[0], 0.1);
  EXPECT_DOUBLE_EQ(v.PIT1[0], 2.5);
  EXPECT_EQ(v.PIST[2], 0);
  EXPECT_DOUBLE_EQ(v.PIVAL[2], 0.2);
  EXPECT_EQ(v.PIST[1], -1);
  // RHO and the first PI are estimated, the second PI has status 0: NEST is 2.
  EXPECT_EQ(v.NEST, 2);
  EXPECT_EQ(v.PCOUNT, (Counts{1, 1, 1, 1}));
}

TEST(TabvarInputVariant, TenMatrixNamesAndTenGroupsFillTheTables) {
  auto tables = fixture_tables();
  tables->card.NMATR = 10;
  std::string names, rhos, pis, groups;
  // Builds one name, RHO, PI and group record per matrix. PI is estimated for even j only, so 5 of
  // 10. The groups are estimated for j < 3.
  for (int j = 0; j < 10; ++j) {
    const std::string matrix = "M" + std::to_string(j);
    tables->definitions.MATNAME[j] = name(matrix);
    names += matrix + "\n";
    rhos += rho("0.5", "1.0");
    pis += pi("0.5", j % 2 == 0 ? "1" : "0", "1.0", "1.0");
    groups += lambda("0", "0.5", j < 3 ? "1" : "0", "1.0", "1.0");
  }
  const std::string file = identification("Y", "FULL", "7") +
                           counts("50", "-1", "10", "0", "0", "10") + names + rhos + pis + groups +
                           kClosingRecords;
  ASSERT_EQ(load(*tables, 0, file), std::nullopt);
  const Variant& v = tables->variants[0];
  EXPECT_EQ(v.RHOST[9], 1);
  EXPECT_EQ(v.PIST[8], 1);
  EXPECT_EQ(v.PIST[9], 0);
  EXPECT_EQ(v.LAMXST[9], 0);
  // 10 RHO, 5 PI and 3 LAMBDA(X) groups: 18 estimated.
  EXPECT_EQ(v.NEST, 10 + 5 + 3);
  EXPECT_EQ(v.PCOUNT, (Counts{5, 1, 5, 10, 0, 0, 0, 0, 3, 7, 0, 0, 0}));
}

TEST(TabvarInputVariant, ObservationsAreKeptPerVariant) {
  auto tables = fixture_tables();
  // Loading variant 1 after variant 0 must not overwrite variant 0's observation count.
  ASSERT_EQ(load(*tables, 0, fixture("results_base.txt")), std::nullopt);
  const std::string file = identification("Y", "MORE-OBS", "8") +
                           counts("120", "-1", "0", "0", "0", "0") + kClosingRecords;
  ASSERT_EQ(load(*tables, 1, file), std::nullopt);
  EXPECT_EQ(tables->variants[0].NOBS, 100);
  EXPECT_EQ(tables->variants[1].NOBS, 120);
}

TEST(TabvarInputVariant, DependentVariableIsRightJustifiedThroughTheLoad) {
  auto tables = fixture_tables();
  const std::string file = identification("Y", "ONE-CHAR", "9") +
                           counts("1", "-1", "0", "0", "0", "0") + kClosingRecords;
  ASSERT_EQ(load(*tables, 0, file), std::nullopt);
  // "Y" is written in column 1 of the header and comes back right-justified in eight characters.
  EXPECT_EQ(text(tables->variants[0].DEPVAR), "       Y");
}

TEST(TabvarInputVariant, RightJustifiedNames) {
  // Trailing blanks move to the front while inner and leading blanks stay: "  AB    " has 2
  // leading and 4 trailing blanks, so it becomes 6 blanks then AB. An all-blank name is unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"LOGY    ", "    LOGY"}, {" Y      ", "       Y"}, {"Y       ", "       Y"},
      {"A B     ", "     A B"}, {"ABCDEFGH", "ABCDEFGH"}, {"  AB    ", "      AB"},
      {"ABCDEFG ", " ABCDEFG"}, {"        ", "        "},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(text(tabvar::right_justified(name(input))), expected) << '"' << input << '"';
  }
}

// ---------------------------------------------------------------------------
// Error stops: the kind, the name and the file's own version number.

TEST(TabvarInputVariant, UndefinedCategoryStopsAfterStoringTheEarlierRecords) {
  // NX=1 asks for two BETA records. AGE1 is stored before "AGE", which matches no category and
  // stops the load.
  auto tables = fixture_tables();
  const std::string file = identification("Y", "STOP-1", "21") +
                           counts("1", "1", "0", "0", "0", "0") +
                           parameter("AGE1", "1", "1.0", "", "1.0", "4.0") +
                           parameter("AGE", "1", "1.0", "", "1.0", "4.0");
  const auto stopped = load(*tables, 0, file);
  ASSERT_TRUE(stopped);
  EXPECT_EQ(stopped->kind, ErrorStop::Kind::variable_not_defined);
  EXPECT_EQ(text(stopped->name), "AGE     ");
  EXPECT_EQ(stopped->version, 21);
  // The earlier AGE1 record remains in the table after the stop.
  EXPECT_EQ(tables->variants[0].USED[0], 1);
}

TEST(TabvarInputVariant, AnyBetaStopsWhenThereAreNoCategories) {
  auto tables = fixture_tables();
  // With NCAT=0 no name can match, so even AGE1 stops the load. The version -3 is reported as
  // read.
  tables->definitions.NCAT = 0;
  const std::string file = identification("Y", "STOP-1", "-3") +
                           counts("1", "0", "0", "0", "0", "0") +
                           parameter("AGE1", "1", "1.0", "", "1.0", "4.0");
  const auto stopped = load(*tables, 0, file);
  ASSERT_TRUE(stopped);
  EXPECT_EQ(stopped->kind, ErrorStop::Kind::variable_not_defined);
  EXPECT_EQ(stopped->version, -3);
}

TEST(TabvarInputVariant, AnyListedMatrixStopsWhenNoneAreCounted) {
  auto tables = fixture_tables();
  // NMATR=-1 leaves no counted matrix names, so WCONT cannot match and nothing is stored for it.
  tables->card.NMATR = -1;
  const std::string file =
      identification("Y", "STOP-2", "22") + counts("1", "-1", "1", "0", "0", "0") + "WCONT\n";
  const auto stopped = load(*tables, 0, file);
  ASSERT_TRUE(stopped);
  EXPECT_EQ(stopped->kind, ErrorStop::Kind::matrix_not_defined);
  EXPECT_EQ(text(stopped->name), "WCONT   ");
  EXPECT_EQ(tables->variants[0].RHOST[0], -1);
}

TEST(TabvarInputVariant, HeteroskedasticityNameIsLookedUpAmongTheCountedNamesOnly) {
  auto tables = fixture_tables();
  // A name in HNAME beyond NDT is not searched, so AGE1 as a DELTA name stops the load.
  tables->HNAME[1] = name("AGE1");  // beyond NDT = 1: not a listed name
  const std::string file = identification("Y", "STOP-3", "23") +
                           counts("1", "-1", "0", "1", "0", "0") +
                           parameter("AGE1", "0", "1.0", "1", "1.0", "1.0");
  const auto stopped = load(*tables, 0, file);
  ASSERT_TRUE(stopped);
  EXPECT_EQ(stopped->kind, ErrorStop::Kind::hetero_variable_not_listed);
  EXPECT_EQ(text(stopped->name), "AGE1    ");
  EXPECT_EQ(stopped->version, 23);
}

// ---------------------------------------------------------------------------
// Files that do not hold what their counts promise.

TEST(TabvarInputVariant, FileEndingBeforeTheMeansIsFatal) {
  auto tables = fixture_tables();
  // Only one statistics record follows record 2, so reading the means as record 4 hits end of
  // file.
  const std::string file = identification("Y", "SHORT", "1") +
                           counts("1", "-1", "0", "0", "0", "0") + row({{"1.0", 12}});
  try {
    load(*tables, 0, file);
    FAIL() << "the means record is missing";
  } catch (const record_io::FatalError& error) {
    EXPECT_EQ(error.kind(), record_io::Failure::end_of_file);
    EXPECT_EQ(error.stream(), "file \"results\"");
    EXPECT_EQ(error.record(), 4);
  }
}

TEST(TabvarInputVariant, UnreadableCountIsFatal) {
  auto tables = fixture_tables();
  // "  1x2" fills the first I5 field of record 2 and cannot be converted.
  const std::string file = identification("Y", "BAD", "1") + "  1x2\n";
  try {
    load(*tables, 0, file);
    FAIL() << "I5 cannot read 1x2";
  } catch (const record_io::FatalError& error) {
    EXPECT_EQ(error.kind(), record_io::Failure::conversion);
    EXPECT_EQ(error.record(), 2);
  }
}

TEST(TabvarInputVariant, ElevenMatrixNamesOrGroupsAreRefusedAtRecordTwo) {
  // Ten matrix names or groups fill the tables in the earlier test; eleven of either fail as soon
  // as record 2 is read, before any further record.
  for (const auto& [nr, ng] : {std::pair{"11", "0"}, std::pair{"0", "11"}}) {
    auto tables = fixture_tables();
    const std::string file =
        identification("Y", "TOO-MANY", "1") + counts("1", "-1", nr, "0", "0", ng);
    try {
      load(*tables, 0, file);
      FAIL() << "nr " << nr << ", ng " << ng;
    } catch (const record_io::FatalError& error) {
      EXPECT_EQ(error.kind(), record_io::Failure::limit);
      EXPECT_EQ(error.record(), 2);
    }
  }
}

}  // namespace
