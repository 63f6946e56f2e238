// tabvar: side-by-side comparison of the estimation results of up to ten
// variants of a Box-Cox regression model, as the fixed-column report or
// exported for spreadsheets, papers, web pages and scripts. Everything
// comes from standard input and the files it names; the command line
// chooses the format and where the output goes.
#include <memory>

#include "record_io/streams.h"
#include "tabvar/run.h"

int main(int argc, char** argv) {
  record_io::FdSink out(1, "standard output");
  record_io::FdSink err(2, "standard error");
  record_io::DiskFileSystem files;
  return tabvar::tabvar_main(argc, argv, std::make_unique<record_io::FdSource>(0, "standard input"),
                             out, err, files);
}
