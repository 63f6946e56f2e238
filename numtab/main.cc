// numtab < source > listing
#include <memory>
#include <string_view>

#include "numtab/numtab.h"
#include "record_io/fatal_error.h"
#include "record_io/streams.h"

namespace {

constexpr int kExitUsage = 2;

}  // namespace

int main(int argc, char** /*argv*/) {
  record_io::FdSink err(2, "standard error");
  if (argc > 1) {
    constexpr std::string_view kUsage = "usage: numtab < source > listing\n";
    try {
      err.write(kUsage.data(), kUsage.size());
    } catch (const record_io::FatalError&) {
      // Nowhere left to report it; the status still tells.
    }
    return kExitUsage;
  }
  record_io::FdSink out(1, "standard output");
  return numtab::run_numtab(std::make_unique<record_io::FdSource>(0, "standard input"), out, err);
}
