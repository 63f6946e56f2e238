// Runs the built numtab program as a process on a fixture file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Process {
  int status;
  std::string output;
};

// Runs a shell command and returns its exit status and standard output.
Process run_command(const std::string& command) {
  Process result{-1, {}};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, got);
  const int wait_status = ::pclose(pipe);
  if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
  return result;
}

const std::string kFixture = std::string(TESTS_DIR) + "/numtab/fixtures/two_modules.f";

const std::string kFixtureListing = "MODULE   1 : SUBROUTINE A" + std::string(54, ' ') + "\r\n" +
                                    "\r\nNUMBER OF LINES IN MODULE:    5\r\n"
                                    "\r\nNUMBER OF LABELS USED    :    2\r\n\r\n"
                                    "     10     20\r\n"
                                    "\r\n" +
                                    std::string(70, '=') + "\r\n\r\n" +
                                    "MODULE   2 : FUNCTION B(X)" + std::string(53, ' ') + "\r\n";

TEST(NumtabBinary, ListsTheFixtureOnStandardOutput) {
  const Process run =
      run_command(std::string("'") + NUMTAB_BIN + "' < '" + kFixture + "' 2>/dev/null");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, kFixtureListing);
}

// One named file, or "-" with the file on standard input: the same bytes.
TEST(NumtabBinary, ANamedFileListsAsStandardInput) {
  for (const std::string& arguments :
       {"'" + kFixture + "' < /dev/null", "- < '" + kFixture + "'"}) {
    const Process run =
        run_command(std::string("'") + NUMTAB_BIN + "' " + arguments + " 2>/dev/null");
    EXPECT_EQ(run.status, 0) << arguments;
    EXPECT_EQ(run.output, kFixtureListing) << arguments;
  }
}

// The fixture's last module has no end line: one warning on standard
// error, none with --no-warnings, and status 1 with --strict.
TEST(NumtabBinary, StandardErrorHoldsOnlyTheWarning) {
  const std::string warning =
      "numtab: warning: standard input, record 6: module 2 (1 line, to the end of the input at "
      "record 6) has no end line (lower-case 'end' in columns 7-9, columns 10-11 blank): the "
      "listing gives only its header; check that the file is complete\n";
  for (const std::string options : {"", "--no-warnings", "--strict"}) {
    const Process run = run_command(std::string("'") + NUMTAB_BIN + "' " + options + " < '" +
                                    kFixture + "' 2>&1 >/dev/null");
    EXPECT_EQ(run.status, options == "--strict" ? 1 : 0) << options;
    EXPECT_EQ(run.output, options == "--no-warnings" ? "" : warning) << options;
  }
}

TEST(NumtabBinary, AnUnknownOptionIsAUsageError) {
  const std::string command = std::string("'") + NUMTAB_BIN + "' --extra < '" + kFixture + "'";
  const Process out = run_command(command + " 2>/dev/null");
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(out.output, "");
  const Process err = run_command(command + " 2>&1 >/dev/null");
  EXPECT_EQ(err.status, 2);
  EXPECT_EQ(err.output.rfind("numtab: usage error: ", 0), 0u) << err.output;
  EXPECT_EQ(err.output.find('\n'), err.output.size() - 1) << err.output;
}

// The example of faults: each finding at the column of the label's first
// digit, sorted by line; the counts on standard error; status 1.
TEST(NumtabBinary, ChecksTheFaultsExample) {
  const std::string file = std::string(TESTS_DIR) + "/../examples/numtab/faults.f";
  const std::string command = std::string("'") + NUMTAB_BIN + "' --check '" + file + "'";
  const Process out = run_command(command + " 2>/dev/null");
  EXPECT_EQ(out.status, 1);
  const std::string at = file + ":";
  EXPECT_EQ(out.output,
            at + "6:35: error: label 30 is referenced but not defined in this unit\n" + at +
                "8:17: error: label 20 is used as a format but is not a FORMAT statement\n" + at +
                "11:13: error: label 40 is a FORMAT statement, not the target of a GO TO\n" + at +
                "12:4: warning: label 50 is never referenced in this unit\n" + at +
                "13:4: error: label 50 is defined a second time; first defined at line 12\n");
  const Process err = run_command(command + " 2>&1 >/dev/null");
  EXPECT_EQ(err.output, "numtab: 4 errors, 1 warning\n");
}

}  // namespace
