// recfmt driven from memory through its option parser and its run, and
// once as the built program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "recfmt/options.h"
#include "recfmt/run.h"
#include "record_io/streams.h"

namespace recfmt {
namespace {

struct Run {
  int status;
  std::string out;
  std::string err;
};

Run recfmt(std::vector<std::string> args, const std::string& input = "") {
  args.insert(args.begin(), "recfmt");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  record_io::StringSink out;
  record_io::StringSink err;
  const auto parsed = parse_options(static_cast<int>(argv.size()), argv.data(), out, err);
  int status = 0;
  if (const int* answer = std::get_if<int>(&parsed)) {
    status = *answer;
  } else {
    status = run_recfmt(
        std::get<RecfmtOptions>(parsed),
        [&] { return std::make_unique<record_io::MemorySource>(input); }, out, err);
  }
  return Run{status, out.bytes(), err.bytes()};
}

// What a run wrote on standard output, after checking that it succeeded
// and was silent on standard error.
std::string output(const std::vector<std::string>& args, const std::string& input = "") {
  const Run run = recfmt(args, input);
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ("", run.err);
  return run.out;
}

// The diagnostic of a run that failed with status `status`.
std::string failure(int status, const std::vector<std::string>& args,
                    const std::string& input = "") {
  const Run run = recfmt(args, input);
  EXPECT_EQ(status, run.status) << run.out;
  return run.err;
}

TEST(RecfmtWrite, ValuesConvertedForTheirDescriptors) {
  EXPECT_EQ("   42     3.142    name\n", output({"(I5,F10.3,A8)", "42", "3.14159", "name"}));
  // An integer written for F is a real; a D exponent and a sign are read.
  EXPECT_EQ("  7.0  1500.0 -0.12D+03\n", output({"(F5.1,F8.1,D10.2)", "7", "1.5D3", "-123.4"}));
  EXPECT_EQ("  -7   +3\n", output({"(I4,1X,A4)", "-7", "  +3"}));
  // Reversion, and a layout that stops at the first field without a value.
  EXPECT_EQ("  1  2\n  3\n", output({"(2I3)", "1", "2", "3"}));
  EXPECT_EQ("<  1>\n<  2>\n", output({"('<',I3,'>')", "1", "2"}));
  EXPECT_EQ("<\n", output({"('<',I3,'>')"}));
  // After the layout every argument is a value, one that looks like an option too.
  EXPECT_EQ("  -5 --x\n", output({"--", "(I4,A4)", "-5", "--x"}));
  EXPECT_EQ("x\r\n\r\n", output({"--eol", "crlf", "('x',/)"}));
  EXPECT_EQ("**\n", output({"(I2)", "100"}));
  EXPECT_EQ("  T  F\n", output({"(L3,1X,L2)", "T", ".false."}));
}

// The descriptors reach recfmt through the layout compiler alone: each
// takes the kind of value it edits, G and E a real, Z an integer.
TEST(RecfmtWrite, EveryDescriptorTakesItsKindOfValue) {
  EXPECT_EQ("  0.1235E+04\n", output({"(E12.4)", "1234.5678"}));
  EXPECT_EQ("  1.2346E+03\n", output({"(ES12.4)", "1234.5678"}));
  EXPECT_EQ("   1235.    \n", output({"(G12.4)", "1234.5678"}));
  EXPECT_EQ("  1.2346E+03\n", output({"(1PE12.4)", "1234.5678"}));
  EXPECT_EQ("      FF    T\n", output({"(Z8,L5)", "255", "T"}));
  EXPECT_EQ("1235\n-2.5\n", output({"--read", "(E12.4,G8.1)"}, "  0.1235E+04  -2.5E0\n"));
}

TEST(RecfmtWrite, ArgumentsThatDoNotConvert) {
  EXPECT_EQ("recfmt: conversion error: value 1: I5 takes an integer: \"abc\"\n",
            failure(1, {"(I5)", "abc"}));
  EXPECT_EQ("recfmt: conversion error: value 2: I5 takes an integer: \"1.5\"\n",
            failure(1, {"(I5)", "1", "1.5"}));
  EXPECT_EQ("recfmt: conversion error: value 1: I11 takes an integer: \"2147483648\"\n",
            failure(1, {"(I11)", "2147483648"}));
  EXPECT_EQ("recfmt: conversion error: value 1: F5.1 takes a real: \"1.5x\"\n",
            failure(1, {"(F5.1)", "1.5x"}));
  EXPECT_EQ("recfmt: conversion error: value 1: F5.1 takes a real: \"e5\"\n",
            failure(1, {"(F5.1)", "e5"}));
  EXPECT_EQ("recfmt: conversion error: value 1: L2 takes T or F: \"yes\"\n",
            failure(1, {"(L2)", "yes"}));
  EXPECT_EQ("recfmt: layout error: ", failure(1, {"(I5", "1"}).substr(0, 22));
}

TEST(RecfmtRead, EachItemOnALineOfItsOwn) {
  EXPECT_EQ("7\n1.5\nabcd\n12\n2.5\nwxyz\n",
            output({"--read", "(I3,F6.2,A4)"}, "  7  1.5 abcd\n 12   250wxyz\n"));
  // Text as read: an A field past the record's end reads blanks.
  EXPECT_EQ("ab  \n", output({"--read", "(A4)"}, "ab\n"));
  EXPECT_EQ("T\n5\nF\n", output({"--read", "(L3,I2,L2)"}, " .t 5F\n"));
  // Reals as the shortest text that reads back to the same double.
  EXPECT_EQ("0.1\n0.30000000000000004\n1e+25\n-0\n",
            output({"--read", "(F25.0)"}, "0.1\n0.30000000000000004\n1E25\n-0.0\n"));
  // --items makes each read take that many, by reversion over records.
  EXPECT_EQ("1\n2\n3\n4\n", output({"--read", "--items", "2", "(I2)"}, "1\n2\n3\n4\n"));
  EXPECT_EQ("1\n2\n3\n4\n", output({"--read", "--items=4", "(2I2)"}, " 1 2\n 3 4\n"));
  EXPECT_EQ("", output({"--read", "(I2)"}, ""));
}

TEST(RecfmtRead, Failures) {
  EXPECT_EQ(
      "recfmt: conversion error: standard input, record 2: I3 cannot read the field: \"1x3\"\n",
      failure(1, {"--read", "(I3)"}, "  1\n1x3\n"));
  EXPECT_EQ("recfmt: end of file: standard input, record 5: a further record is required\n",
            failure(1, {"--read", "--items", "3", "(I2)"}, "1\n2\n3\n4\n"));
  EXPECT_EQ("recfmt: layout error: the layout reads no item: \"('x')\"\n",
            failure(1, {"--read", "('x')"}, "1\n"));
}

TEST(RecfmtList, EachValueOnALineOfItsOwn) {
  EXPECT_EQ("1\n2.5\nit's\nT\nF\nabc\n\n7\n7\n1500\n",
            output({"--list"}, "1 2.5 'it''s' T .false. abc,, 2*7\n 1.5D3 / 8\n"));
  // A quoted value is text, whatever it holds.
  EXPECT_EQ("12\n", output({"--list"}, "'12'"));
  EXPECT_EQ("\n\n\n", output({"--list"}, "3*"));
  EXPECT_EQ("", output({"--list"}, ""));
  // Each read of --items N takes N items from its own records; null values
  // and items a slash leaves unset are empty lines.
  EXPECT_EQ("1\n\n3\n4\n\n\n", output({"--list", "--items", "3"}, "1,,3 9\n4 /\n"));
  EXPECT_EQ("5\n5\n", output({"--list", "--items", "1"}, "2*5\n5\n"));
}

TEST(RecfmtList, Failures) {
  EXPECT_EQ(
      "recfmt: end of file: standard input, record 2: a further record is required for the "
      "list\n",
      failure(1, {"--list", "--items", "2"}, "1\n"));
  EXPECT_EQ(
      "recfmt: limit exceeded: standard input, record 1: more than 1048576 items; give "
      "--items\n",
      failure(1, {"--list"}, "1 2000000*1\n"));
  EXPECT_EQ(
      "recfmt: conversion error: standard input, record 1: a repeat count must be at least "
      "1: \"0*\"\n",
      failure(1, {"--list"}, "0*1\n"));
}

TEST(RecfmtOptions, UsageErrors) {
  const auto usage = [](const std::string& what) {
    return "recfmt: usage error: " + what + " (see recfmt --help)\n";
  };
  EXPECT_EQ(usage("a layout is required"), failure(2, {}));
  EXPECT_EQ(usage("a layout is required"), failure(2, {"--read"}));
  EXPECT_EQ(usage("--read and --list exclude each other"),
            failure(2, {"--read", "--list", "(I2)"}));
  EXPECT_EQ(usage("--items takes a whole number from 1 to 1048576, not \"0\""),
            failure(2, {"--list", "--items", "0"}));
  EXPECT_EQ(usage("--items takes a whole number from 1 to 1048576, not \"1048577\""),
            failure(2, {"--list", "--items=1048577"}));
  EXPECT_EQ(usage("--items needs a number"), failure(2, {"--list", "--items"}));
  EXPECT_EQ(usage("--items goes with --read or --list"), failure(2, {"--items", "2", "(I2)"}));
  EXPECT_EQ(usage("--eol takes lf or crlf"), failure(2, {"--eol", "cr", "(I2)"}));
  EXPECT_EQ(usage("unknown option \"--bogus\""), failure(2, {"--bogus", "(I2)"}));
  EXPECT_EQ(usage("unexpected argument \"(I2)\": values are read from standard input"),
            failure(2, {"--list", "(I2)"}));
  EXPECT_EQ(usage("unexpected argument \"5\": values are read from standard input"),
            failure(2, {"--read", "(I2)", "5"}));
  EXPECT_EQ("recfmt " PROJECT_VERSION_TEXT "\n", output({"--version"}));
  EXPECT_EQ("usage: recfmt [--eol crlf|lf] LAYOUT [VALUE...]\n", output({"--help"}).substr(0, 48));
}

// The built program: standard input, standard output, the exit statuses.
TEST(RecfmtBinary, RunsAsAProcess) {
  const auto run = [](const std::string& command) {
    std::string out;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return std::string("popen failed");
    char buffer[256];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    const int status = ::pclose(pipe);
    return out + "status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  };
  const std::string bin = std::string("'") + RECFMT_BIN + "'";
  EXPECT_EQ("   12 ab\nstatus 0", run(bin + " '(I5,A3)' 12 ab"));
  EXPECT_EQ("3\n\n4\nstatus 0", run("printf '3,,4\\n' | " + bin + " --list"));
  EXPECT_EQ("recfmt: conversion error: value 1: I5 takes an integer: \"x\"\nstatus 1",
            run(bin + " '(I5)' x"));
  EXPECT_EQ("recfmt: usage error: unknown option \"--frob\" (see recfmt --help)\nstatus 2",
            run(bin + " --frob"));
}

}  // namespace
}  // namespace recfmt
