// tabvar: side-by-side comparison report of the estimation results of up
// to ten variants of a Box-Cox regression model. Everything comes from
// standard input and the files it names; there are no options.
#include <memory>
#include <string_view>

#include "record_io/fatal_error.h"
#include "record_io/streams.h"
#include "tabvar/input/run.h"

int main(int argc, char** /*argv*/) {
  record_io::FdSink out(1, "standard output");
  record_io::FdSink err(2, "standard error");
  if (argc > 1) {
    constexpr std::string_view kUsage =
        "usage: tabvar < control-input > report (tabvar takes no arguments)\n";
    try {
      err.write(kUsage.data(), kUsage.size());
    } catch (const record_io::FatalError&) {
    }
    return tabvar::kExitUsage;
  }
  record_io::DiskFileSystem files;
  return tabvar::run_tabvar(std::make_unique<record_io::FdSource>(0, "standard input"), out, err,
                            files);
}
