// The command line of a program that takes no arguments: none runs the
// program, a lone --help or --version answers on standard output,
// anything else is a usage error on standard error.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "record_io/program.h"
#include "record_io/streams.h"

namespace {

// The name, version, usage line and extra help text; --help prints the usage, a second line naming
// --help and --version, then this text.
constexpr record_io::ProgramInfo kDemo{"demo", "9.8.7", "demo < in > out", "\nMore text.\n"};

struct Answer {
  std::optional<int> status;
  std::string out;
  std::string err;
};

// The program name is prepended as argv[0]; out_limit caps what the standard output sink accepts.
// A status of nullopt means the program should run.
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
  // Only the first argument that is not a lone --help or --version is quoted: after --help,
  // "extra" is named. Control characters show as '?', and text past 40 characters is cut and
  // followed by "...".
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
  // An out limit of 0 makes standard output refuse the version line, which turns into kExitFatal
  // with a write error on standard error.
  const Answer a = answer({"--version"}, 0);
  EXPECT_EQ(a.status, record_io::kExitFatal);
  EXPECT_EQ(a.out, "");
  // rfind at position 0 checks only the prefix, since the rest of the message is not fixed here.
  EXPECT_EQ(a.err.rfind("demo: write error: ", 0), 0u) << a.err;
}

}  // namespace
