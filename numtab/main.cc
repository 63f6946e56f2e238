// numtab [--check] [--xref] [--format text|json] [-j N] [FILE...]: module by
// module, the line and label counts and the sorted statement labels of
// fixed-form sources; or their label findings and cross-reference.
#include <unistd.h>

#include <memory>
#include <variant>

#include "numtab/options.h"
#include "numtab/run.h"
#include "record_io/streams.h"

int main(int argc, char** argv) {
  record_io::FdSink out(1, "standard output");
  record_io::FdSink err(2, "standard error");
  const auto parsed = numtab::parse_options(argc, argv, out, err);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  record_io::DiskFileSystem files;
  const numtab::NumtabStreams streams{
      files, [] { return std::make_unique<record_io::FdSource>(0, "standard input"); }, out, err,
      ::isatty(2) == 1};
  return numtab::run_numtab_files(std::get<numtab::NumtabOptions>(parsed), streams);
}
