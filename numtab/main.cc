// numtab < source > listing: module by module, the line and label counts
// and the sorted statement labels of a fixed-form source file. The command
// line only answers --help and --version.
#include <memory>

#include "numtab/numtab.h"
#include "record_io/program.h"
#include "record_io/streams.h"

namespace {

constexpr record_io::ProgramInfo kNumtab{
    "numtab", PROGRAM_VERSION, "numtab < source > listing",
    "\n"
    "Lists, for every module of a fixed-form source file (label in columns 1-5,\n"
    "continuation mark in column 6, statement in columns 7-72, modules ending\n"
    "with a lower-case 'end' line), a header with the module's first line, its\n"
    "numbers of lines and of labelled lines, and its statement labels sorted\n"
    "in ascending order, ten to a line.\n"
    "The listing is ISO 8859-1 text with CR LF line ends.\n"
    "\n"
    "Exit status: 0 listing written; 1 fatal error, one line on standard\n"
    "error; 2 usage error.\n"
    "\n"
    "See numtab(1).\n"};

}  // namespace

int main(int argc, char** argv) {
  record_io::FdSink out(1, "standard output");
  record_io::FdSink err(2, "standard error");
  if (const auto status = record_io::handle_arguments(argc, argv, kNumtab, out, err)) {
    return *status;
  }
  return numtab::run_numtab(std::make_unique<record_io::FdSource>(0, "standard input"), out, err);
}
