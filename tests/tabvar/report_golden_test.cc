// Complete reports compared byte for byte with fixtures written by hand:
// two variants over three variable blocks (one never used), one
// heteroskedasticity variable, one matrix, in English and in French. The
// same reports come from the tables filled by hand and from whole runs
// over the fixture results files.

#include <gtest/gtest.h>

#include <string>

#include "record_io/streams.h"
#include "report_test_support.h"
#include "tabvar/run.h"

namespace tabvar {
namespace {

using tabvar_report_test::Capture;
using tabvar_report_test::description;
using tabvar_report_test::make_tables;
using tabvar_report_test::name;
using tabvar_report_test::padded;
using tabvar_report_test::report_fixture;
using tabvar_report_test::set_definitions_file;

// The tables as the loaders leave them after golden_definitions.txt and
// the two variants' results; descriptions in the report language.
std::unique_ptr<tabvar_report_test::ReportTables> golden_tables(int nvs) {
  // Two variants in the language nvs selects; everything below sets the fields the report reads.
  auto tables = make_tables(2, nvs);
  ControlCard& card = tables->card;
  card.NBLOC = 3;
  card.NMATR = 1;
  card.NDT = 1;
  // Nine flags. The run echoes them as 2*1, five alternating single values, then 2*1 (see
  // golden_card_echo).
  card.NSTAT = {1, 1, 0, 1, 0, 1, 0, 1, 1};
  // The first two blocks both name LINC and the heteroskedasticity variable is AGE, matching the
  // three name lines of run_golden's input.
  tables->XREF[0] = name("LINC");
  tables->XREF[1] = name("LINC");
  tables->HNAME[0] = name("AGE");
  set_definitions_file(*tables, report_fixture("golden_definitions.txt"));

  Definitions& definitions = tables->definitions;
  definitions.NCAT = 5;
  const char* names[] = {"LINC", "URBAN", "AGE", "AGEGRP", "ZZZ"};
  const std::int32_t types[] = {1, 3, 1, 2, 1};
  for (int k = 0; k < 5; ++k) {
    definitions.CATNAME[k] = name(names[k]);
    definitions.CATTYPE[k] = types[k];
  }
  definitions.MATNAME[0] = name("CONTIG");
  // Descriptions follow the report language: single-byte accented letters for French, plain ASCII
  // for English.
  definitions.MATDESC[0] = description(nvs == 0 ? "Contigu\xEFt\xE9" : "Contiguity");
  definitions.HDESC[0] = description(nvs == 0 ? "\xC2ge" : "Age");

  Variant& base = tables->variants[0];
  base.VNAME = padded<9>("BASE");
  base.VERS = 1;
  base.DEPVAR = name("    LOGY");
  base.NOBS = 100;
  base.NBETA = 2;
  base.NEST = 6;
  base.REFDER = 2.0;
  base.USED[0] = 1;
  base.STATS[0] = {0.5, 2.0, 2.5, 0.8, 0.9, 0.45, 0.55, 2.0, 4.25};
  base.LAMGRP[0] = 1;
  base.LAMCODE[0] = {' ', ' ', ' '};
  base.USED[1] = 1;
  base.STATS[1] = {-0.125, -0.5, -0.25, -0.05, -0.025, -0.1, -0.2, -0.5, -1.5};
  // Letter codes, unlike the all-blank codes of the other blocks.
  base.LAMCODE[1] = {' ', 'n', 'l'};
  base.HFLAG[0] = 1;
  base.HSTATS[0] = {0.02, 0.1, 0.1, 0.3, 0.3, 0.15, 0.2, 0.1, 2.5};
  base.LAMZST[0] = 1;
  base.LAMZ[0] = 0.5;
  base.LAMZT0[0] = 1.25;
  base.LAMZT1[0] = -1.25;
  base.LAMYST = 1;
  base.LAMY = 0.25;
  base.LAMYT0 = 2.0;
  base.LAMYT1 = -7.5;
  base.LAMXST[0] = 1;
  base.LAMX[0] = 0.5;
  base.LAMXT0[0] = 3.0;
  base.LAMXT1[0] = -3.0;
  // One count per estimated kind, matching the HFLAG, LAMZST, LAMYST and LAMXST flags set to 1
  // above.
  base.PCOUNT[kLambdaZEstimated] = 1;
  base.PCOUNT[kDeltaEstimated] = 1;
  base.PCOUNT[kLambdaXEstimated] = 1;
  base.PCOUNT[kLambdaYDistinct] = 1;
  base.LOGL = -250.125;
  base.R2P = 0.5;
  base.R2PADJ = 0.45;
  base.R2L = 0.4;
  base.R2LADJ = 0.35;
  base.PLIM = 0.0;
  base.YMEAN = 2.5;
  base.EYMEAN = 2.4;

  Variant& spatial = tables->variants[1];
  spatial.VNAME = padded<9>("SPATIAL");
  spatial.VERS = 2;
  spatial.DEPVAR = name("       Y");
  spatial.NOBS = 120;
  spatial.NBETA = 2;
  spatial.NEST = 5;
  spatial.REFDER = 3.0;
  spatial.USED[0] = 1;
  spatial.STATS[0] = {1.5, 3.0, 3.5, 1.2, 1.25, 0.6, 0.65, 3.0, 12.5};
  // The spatial results file has no LAMBDA(X) record for group 10. The report still prints "LAM
  // 10", and the whole run warns about it (kSpatialGroupWarning).
  spatial.LAMGRP[0] = 10;
  spatial.LAMCODE[0] = {' ', ' ', ' '};
  spatial.USED[2] = 1;
  spatial.STATS[2] = {0.01, 0.03, 0.04, 0.2, 0.25, 0.3, 0.35, 0.03, 0.75};
  spatial.LAMGRP[2] = 2;
  spatial.LAMCODE[2] = {' ', ' ', ' '};
  // Zero flags mark fixed parameters with value 1.0. They are counted below as Delta, LAMBDA(Z),
  // LAMBDA(Y) and the first LAMBDA(X) fixed, while the second LAMBDA(X) is estimated.
  spatial.HFLAG[0] = 0;
  spatial.HSTATS[0] = {0.05, 0.2, 0.2, 0.4, 0.4, 0.25, 0.3, 0.2, 9.9};
  spatial.LAMZST[0] = 0;
  spatial.LAMZ[0] = 1.0;
  spatial.LAMYST = 0;
  spatial.LAMY = 1.0;
  spatial.LAMXST[0] = 0;
  spatial.LAMX[0] = 1.0;
  spatial.LAMXST[1] = 1;
  spatial.LAMX[1] = 0.75;
  spatial.LAMXT0[1] = -2.0;
  // This value and PIT1's -1234.4 reach 999 in magnitude, so their statistics against one print
  // without decimals ("999." and "-1234.").
  spatial.LAMXT1[1] = 999.0;
  spatial.RHOST[0] = 1;
  spatial.RHOVAL[0] = 0.35;
  spatial.RHOT0[0] = 4.5;
  spatial.PIST[0] = 1;
  spatial.PIVAL[0] = 0.8;
  spatial.PIT0[0] = 6.0;
  spatial.PIT1[0] = -1234.4;
  spatial.PCOUNT[kPiEstimated] = 1;
  spatial.PCOUNT[kRhoEstimated] = 1;
  spatial.PCOUNT[kDeltaFixed] = 1;
  spatial.PCOUNT[kLambdaZFixed] = 1;
  spatial.PCOUNT[kLambdaXEstimated] = 1;
  spatial.PCOUNT[kLambdaXFixed] = 1;
  spatial.PCOUNT[kLambdaYFixed] = 1;
  spatial.LOGL = -180.5;
  spatial.R2P = 0.62;
  spatial.R2PADJ = 0.6;
  spatial.R2L = 0.55;
  spatial.R2LADJ = 0.52;
  spatial.PLIM = 0.125;
  spatial.YMEAN = 2.5;
  spatial.EYMEAN = 2.48;
  return tables;
}

// Tables filled by hand must reproduce the English fixture byte for byte.
TEST(TabvarReportGolden, EnglishReport) {
  auto tables = golden_tables(1);
  Capture capture;
  tabvar_report_test::write_report(*tables, capture.out());
  EXPECT_EQ(report_fixture("golden_english.txt"), capture.bytes());
}

TEST(TabvarReportGolden, FrenchReport) {
  auto tables = golden_tables(0);
  Capture capture;
  tabvar_report_test::write_report(*tables, capture.out());
  EXPECT_EQ(report_fixture("golden_french.txt"), capture.bytes());
}

// The echo of the golden control card: NSTAT 1,1,0,1,0,1,0,1,1 written as
// runs and single I12 values.
std::string golden_card_echo(int nvs) {
  // Repeated values are written as count*value, and single values right-aligned in twelve
  // positions after a comma. NVS is the only line that differs between the two languages.
  return tabvar_report_test::lines({
      " &CARD",
      " NBLOC   =           3,",
      " NMATR   =           1,",
      " NEQ     =           2,",
      " NDT     =           1,",
      std::string(" NVS     =           ") + (nvs == 0 ? "0," : "1,"),
      " NLIST   =           0,",
      " NSTAT   = 2*1,           0,           1,           0,           1,           0, 2*1",
      " /",
  });
}

// Exit status and everything written to the output and error sinks.
struct WholeRun {
  int status;
  std::string out;
  std::string err;
};

// The spatial variant's LINC names group 10, which its file does not
// have: the report prints "LAM 10" all the same (the two-digit form), and
// the input check says so.
const std::string kSpatialGroupWarning =
    "tabvar: warning: golden_results_spatial.txt, record 3, column 11: the LAMBDA(X) group of "
    "LINC is 10 (columns 11-12), but record 2 announces 2 LAMBDA(X) groups (columns 36-40): the "
    "report shows LAM 10 for a group that has no LAMBDA(X) record; check the group number and "
    "the count\n";

// Runs the whole program on in-memory files. The input is a namelist card, the three variable
// names, then the definitions file and the two results files, each on its own line.
WholeRun run_golden(int nvs) {
  record_io::MemoryFileSystem files;
  for (const char* file :
       {"golden_definitions.txt", "golden_results_base.txt", "golden_results_spatial.txt"}) {
    files.add(file, report_fixture(file));
  }
  const std::string input = " &CARD NBLOC=3, NMATR=1, NEQ=2, NDT=1, NVS=" + std::to_string(nvs) +
                            ",\n  NSTAT=1,1,0,1,0,1,0,1,1 /\n"
                            "LINC\n"
                            "LINC\n"
                            "AGE\n"
                            "golden_definitions.txt\n"
                            "golden_results_base.txt\n"
                            "golden_results_spatial.txt\n";
  record_io::StringSink out;
  record_io::StringSink err;
  const int status = run_tabvar(std::make_unique<record_io::MemorySource>(input), out, err, files);
  return {status, out.bytes(), err.bytes()};
}

TEST(TabvarReportGolden, WholeEnglishRun) {
  const WholeRun run = run_golden(1);
  // The warning must be the only error text. The output is the card echo followed by the same
  // fixture the hand-filled tables produce, so loading the files must yield the tables
  // golden_tables builds.
  EXPECT_EQ(kExitNormal, run.status);
  EXPECT_EQ(kSpatialGroupWarning, run.err);
  EXPECT_EQ(golden_card_echo(1) + report_fixture("golden_english.txt"), run.out);
}

TEST(TabvarReportGolden, WholeFrenchRun) {
  const WholeRun run = run_golden(0);
  EXPECT_EQ(kExitNormal, run.status);
  EXPECT_EQ(kSpatialGroupWarning, run.err);
  EXPECT_EQ(golden_card_echo(0) + report_fixture("golden_french.txt"), run.out);
}

}  // namespace
}  // namespace tabvar
