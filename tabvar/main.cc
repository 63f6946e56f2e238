// tabvar: side-by-side comparison report of the estimation results of up
// to ten variants of a Box-Cox regression model. Everything comes from
// standard input and the files it names; the command line only answers
// --help and --version.
#include <memory>

#include "record_io/program.h"
#include "record_io/streams.h"
#include "tabvar/input/run.h"

namespace {

constexpr record_io::ProgramInfo kTabvar{
    "tabvar", PROGRAM_VERSION, "tabvar < control-input > report",
    "\n"
    "Writes the side-by-side comparison report of up to ten estimated variants\n"
    "of a Box-Cox regression model, in French or in English.\n"
    "\n"
    "Standard input holds, one item a line and in this order: the control card\n"
    "(namelist group &CARD ... /), NEQ reference-variable names, NDT\n"
    "heteroskedasticity-variable names, the definitions file name, and one\n"
    "results file name per variant. Files are only read, never created.\n"
    "The report is ISO 8859-1 text with CR LF line ends.\n"
    "\n"
    "Exit status: 0 report (or list-only run) written; 1 fatal error, one line\n"
    "on standard error; 2 a name a results file uses is not defined (message on\n"
    "standard output, no report), or a usage error.\n"
    "\n"
    "See tabvar(1) and docs/input-formats.md.\n"};

}  // namespace

int main(int argc, char** argv) {
  record_io::FdSink out(1, "standard output");
  record_io::FdSink err(2, "standard error");
  if (const auto status = record_io::handle_arguments(argc, argv, kTabvar, out, err)) {
    return *status;
  }
  record_io::DiskFileSystem files;
  return tabvar::run_tabvar(std::make_unique<record_io::FdSource>(0, "standard input"), out, err,
                            files);
}
