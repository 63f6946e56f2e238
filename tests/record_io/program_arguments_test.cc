// The command line of the two programs: no arguments runs the program, a
// lone --help or --version answers on standard output, anything else is a
// usage error on standard error.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "record_io/program.h"
#include "record_io/streams.h"

namespace {

constexpr record_io::ProgramInfo kDemo{"demo", "9.8.7", "demo < in > out", "\nMore text.\n"};

struct Answer {
  std::optional<int> status;
  std::string out;
  std::string err;
};

Answer answer(std::vector<const char*> arguments, std::size_t out_limit = std::string::npos) {
  arguments.insert(arguments.begin(), "demo");
  record_io::StringSink out(out_limit);
  record_io::StringSink err;
  const std::optional<int> status = record_io::handle_arguments(static_cast<int>(arguments.size()),
                                                                arguments.data(), kDemo, out, err);
  return {status, out.bytes(), err.bytes()};
}

TEST(ProgramArguments, NoArgumentsLetsTheProgramRun) {
  const Answer a = answer({});
  EXPECT_FALSE(a.status.has_value());
  EXPECT_EQ(a.out, "");
  EXPECT_EQ(a.err, "");
}

TEST(ProgramArguments, HelpAndVersionAnswerOnStandardOutput) {
  const Answer help = answer({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out,
            "usage: demo < in > out\n"
            "       demo --help | --version\n"
            "\n"
            "More text.\n");
  EXPECT_EQ(help.err, "");

  const Answer version = answer({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "demo 9.8.7\n");
  EXPECT_EQ(version.err, "");
}

TEST(ProgramArguments, AnythingElseIsAOneLineUsageErrorNamingTheArgument) {
  struct Case {
    std::vector<const char*> arguments;
    const char* shown;  // how the message quotes the unexpected argument
  };
  const std::vector<Case> cases = {
      {{"-h"}, "\"-h\""},
      {{"--Help"}, "\"--Help\""},
      {{"help"}, "\"help\""},
      {{""}, "\"\""},
      {{"control.txt"}, "\"control.txt\""},
      {{"--help", "extra"}, "\"extra\""},
      {{"--version", "--help"}, "\"--help\""},
      {{"a\nb\tc"}, "\"a?b?c\""},
      {{"0123456789012345678901234567890123456789tail"},
       "\"0123456789012345678901234567890123456789...\""},
  };
  for (const Case& c : cases) {
    const Answer a = answer(c.arguments);
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(a.status, record_io::kExitUsage);
    EXPECT_EQ(a.out, "");
    EXPECT_EQ(a.err, std::string("usage: demo < in > out  (unexpected argument ") + c.shown +
                         "; see demo --help)\n");
  }
}

TEST(ProgramArguments, RefusedStandardOutputIsAFatalError) {
  const Answer a = answer({"--version"}, 0);
  EXPECT_EQ(a.status, record_io::kExitFatal);
  EXPECT_EQ(a.out, "");
  EXPECT_EQ(a.err.rfind("demo: write error: ", 0), 0u) << a.err;
}

// The built programs, run as processes.

struct Process {
  int status;
  std::string out;
  std::string err;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Standard input is a control card that would make a program run, so that
// an answered command line shows that the program did not read it.
Process run(const std::string& program, const std::string& arguments) {
  const std::string base = testing::TempDir() + "program_arguments_" +
                           testing::UnitTest::GetInstance()->current_test_info()->name();
  {
    std::ofstream in(base + ".in", std::ios::binary);
    in << "&CARD /\nno_such_file\n";
  }
  const std::string command = "'" + program + "' " + arguments + " < '" + base + ".in' > '" + base +
                              ".out' 2> '" + base + ".err'";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(base + ".out"), slurp(base + ".err")};
}

struct Binary {
  const char* name;
  const char* path;
  const char* usage;
};

const Binary kBinaries[] = {
    {"numtab", NUMTAB_BIN, "usage: numtab < source > listing\n"},
};

TEST(ProgramArgumentsBinary, VersionAndHelpGoToStandardOutputWithStatusZero) {
  for (const Binary& binary : kBinaries) {
    SCOPED_TRACE(binary.name);
    const Process version = run(binary.path, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string(binary.name) + " " + PROJECT_VERSION_TEXT + "\n");
    EXPECT_EQ(version.err, "");

    const Process help = run(binary.path, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind(
                  std::string(binary.usage) + "       " + binary.name + " --help | --version\n", 0),
              0u)
        << help.out;
    EXPECT_NE(help.out.find("Exit status: 0"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
  }
}

TEST(ProgramArgumentsBinary, OtherArgumentsAreUsageErrorsOnStandardError) {
  for (const Binary& binary : kBinaries) {
    for (const char* arguments : {"-v", "--help --version", "''", "input.txt"}) {
      SCOPED_TRACE(std::string(binary.name) + " " + arguments);
      const Process p = run(binary.path, arguments);
      EXPECT_EQ(p.status, 2);
      EXPECT_EQ(p.out, "");
      EXPECT_EQ(p.err.rfind(std::string(binary.usage, std::string(binary.usage).size() - 1), 0), 0u)
          << p.err;
      EXPECT_EQ(p.err.find('\n'), p.err.size() - 1) << "one line";
    }
  }
}

}  // namespace
