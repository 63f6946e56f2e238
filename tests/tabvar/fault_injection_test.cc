// Whatever the input, a run ends in one of three ways: status 0 with its
// output, status 2 after an error stop, or status 1 with exactly one
// diagnostic line. These tests damage good inputs and check that, and the
// process-level failures of standard output and of named files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <random>
#include <string>

#include "tests/tabvar/input_test_helpers.h"

namespace {

using tabvar_test::fixture;
using tabvar_test::RunResult;

const char kCard[] =
    " &CARD NBLOC=2, NMATR=2, NEQ=1, NDT=1, NVS=1, NSTAT=9*1 /\n"
    "LOGINC\n"
    "LOGINC\n"
    "definitions.txt\n"
    "results.txt\n";

RunResult run_with_results(const std::string& results) {
  record_io::MemoryFileSystem files;
  files.add("definitions.txt", fixture("definitions.txt"));
  files.add("results.txt", results);
  return tabvar_test::run(kCard, files);
}

// Status 1 comes with one diagnostic line naming the program, status 2
// with the error stop's line.
void expect_orderly_end(const RunResult& result, const std::string& what) {
  if (result.status == 1 || result.status == 2) {
    EXPECT_EQ(0u, result.err.rfind(result.status == 1 ? "tabvar: " : "tabvar: error stop: ", 0))
        << what << ": " << result.err;
    EXPECT_EQ(result.err.size() - 1, result.err.find('\n')) << what << ": " << result.err;
  } else {
    EXPECT_EQ(0, result.status) << what;
    EXPECT_EQ("", result.err) << what;
  }
}

TEST(FaultInjection, ResultsFileCutAtEveryByte) {
  const std::string whole = fixture("results_base.txt");
  ASSERT_EQ(0, run_with_results(whole).status);
  // The last record the loader needs ends before the trailing record.
  const std::size_t needed = whole.find("trailing record");
  for (std::size_t cut = 0; cut < needed; ++cut) {
    const RunResult result = run_with_results(whole.substr(0, cut));
    expect_orderly_end(result, "cut at " + std::to_string(cut));
    // Cut at a record boundary before the last needed record: a record is missing.
    if (cut + 1 < needed && (cut == 0 || whole[cut - 1] == '\n')) {
      EXPECT_EQ(1, result.status) << "cut at " << cut;
      EXPECT_NE(std::string::npos, result.err.find("end of file")) << result.err;
    }
  }
}

TEST(FaultInjection, CorruptedBytesEverywhere) {
  const std::string whole = fixture("results_base.txt");
  const std::string definitions = fixture("definitions.txt");
  std::mt19937 random(12345);
  const char nasty[] = {'\0', '\x80', '\xFF', '\xE9', '\r', '\t', 'x', '.', '-', '9', '/'};
  for (int trial = 0; trial < 400; ++trial) {
    std::string results = whole;
    std::string defs = definitions;
    std::string& target = trial % 2 == 0 ? results : defs;
    for (int hit = 0; hit < 3; ++hit) {
      target[random() % target.size()] = nasty[random() % sizeof nasty];
    }
    record_io::MemoryFileSystem files;
    files.add("definitions.txt", defs);
    files.add("results.txt", results);
    expect_orderly_end(tabvar_test::run(kCard, files), "trial " + std::to_string(trial));
  }
}

TEST(FaultInjection, NumbersAtAndBeyondTheLimits) {
  const std::string whole = fixture("results_base.txt");
  // Record 2 holds eight I5 fields; the first BETA line holds I2, D20.12 and F12.4 fields.
  const std::size_t record2 = whole.find('\n') + 1;
  const std::size_t beta = whole.find('\n', record2) + 1;
  struct Patch {
    std::size_t at;
    std::string text;
    int status;  // -1: any orderly end
  } patches[] = {
      {record2, "99999", 0},                   // 99999 observations
      {record2 + 10, "99999", 1},              // 100000 BETA records announced: end of file
      {record2 + 10, "-9999", -1},             // no BETA record: the rest is misread
      {beta + 12, "0.1797693134862D+309", 0},  // near the largest finite magnitude
      {beta + 12, "           0.2D+309", 1},   // beyond a double
      {beta + 12, "           0.1D-400", 0},   // below the smallest double: zero
      {beta + 10, "-9", 0},                    // negative group number
      {beta + 35, "    1.0E+400", 1},          // F12.4 beyond a double
      {beta + 47, "-2147483648.", 0},          // a large t-statistic
  };
  for (const Patch& patch : patches) {
    std::string results = whole;
    results.replace(patch.at, patch.text.size(), patch.text);
    const RunResult result = run_with_results(results);
    expect_orderly_end(result, patch.text);
    if (patch.status >= 0) {
      EXPECT_EQ(patch.status, result.status) << patch.text << result.err;
    }
  }
}

TEST(FaultInjection, LineOfSeveralMegabytes) {
  std::string results = fixture("results_base.txt");
  results.insert(results.find('\n'), std::string(5'000'000, 'x'));
  const RunResult result = run_with_results(results);
  EXPECT_EQ(0, result.status) << result.err;  // columns past the layout are ignored
}

TEST(FaultInjection, DefinitionsFileEndingInsideABlock) {
  const std::string definitions = fixture("definitions.txt");
  record_io::MemoryFileSystem files;
  files.add("definitions.txt", definitions.substr(0, definitions.find('\n', 1) + 1));
  files.add("results.txt", fixture("results_base.txt"));
  const RunResult result = tabvar_test::run(kCard, files);
  EXPECT_EQ(1, result.status);
  EXPECT_NE(std::string::npos, result.err.find("end of file: file \"definitions.txt\", record 2"))
      << result.err;
}

// The real binary against failures of the process's own streams.
struct Shell {
  int status;
  std::string err;
};

Shell shell(const std::string& command) {
  // One file per test: ctest runs the tests of this suite in parallel processes.
  const std::string err_file = testing::TempDir() + "fault_err_" +
                               testing::UnitTest::GetInstance()->current_test_info()->name() +
                               ".txt";
  const int raw = std::system((command + " 2>" + err_file).c_str());
  std::FILE* file = std::fopen(err_file.c_str(), "rb");
  std::string err;
  if (file != nullptr) {
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) err.append(buffer, got);
    std::fclose(file);
  }
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, err};
}

TEST(FaultInjection, StandardOutputFullOrClosed) {
  const std::string in = tabvar_test::fixtures_dir();
  const std::string card = "printf ' &CARD NBLOC=2, NMATR=2, NLIST=1 /\\ndefinitions.txt\\n' | ";
  const std::string tabvar = "cd " + in + " && " + card + TABVAR_BIN + " --no-warnings";
  for (const std::string redirect : {" >/dev/full", " >&-"}) {
    const Shell result = shell(tabvar + redirect);
    EXPECT_EQ(1, result.status) << redirect;
    EXPECT_EQ(0u, result.err.rfind("tabvar: write error: standard output", 0)) << result.err;
  }
  const Shell numtab = shell(std::string("printf '      end\\n' | ") + NUMTAB_BIN + " >/dev/full");
  EXPECT_EQ(1, numtab.status);
  EXPECT_EQ(0u, numtab.err.rfind("numtab: write error: standard output", 0)) << numtab.err;
}

TEST(FaultInjection, FileNameThatIsADirectory) {
  const Shell result =
      shell("printf ' &CARD /\\n/tmp\\n' | " + std::string(TABVAR_BIN) + " >/dev/null");
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(
      "tabvar: cannot open file: file \"/tmp\": Is a directory (the definitions file, named on "
      "line 2 of standard input)\n",
      result.err);
}

}  // namespace
