// recfmt: writes the records a layout makes of its arguments, or reads
// standard input by a layout or list-directed and prints each item on a
// line of its own. The printf(1) of record layouts.
#include <memory>
#include <variant>

#include "recfmt/options.h"
#include "recfmt/run.h"
#include "record_io/streams.h"

int main(int argc, char** argv) {
  record_io::FdSink out(1, "standard output");
  record_io::FdSink err(2, "standard error");
  const auto parsed = recfmt::parse_options(argc, argv, out, err);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  return recfmt::run_recfmt(
      std::get<recfmt::RecfmtOptions>(parsed),
      [] { return std::make_unique<record_io::FdSource>(0, "standard input"); }, out, err);
}
