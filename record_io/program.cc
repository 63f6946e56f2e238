#include "record_io/program.h"

#include <string>

#include "record_io/fatal_error.h"

namespace record_io {

int run_program(std::string_view program, ByteSink& out, ByteSink& err,
                const std::function<int(RecordWriter&)>& body) {
  RecordWriter writer(out);
  std::string diagnostic;
  try {
    const int status = body(writer);
    writer.flush();
    return status;
  } catch (const FatalError& error) {
    diagnostic = error.diagnostic(program);
  }
  // Keep what was written before the failure; a second failure of
  // standard output must not hide the first diagnostic.
  try {
    writer.flush();
  } catch (const FatalError&) {
  }
  diagnostic += '\n';
  try {
    err.write(diagnostic.data(), diagnostic.size());
  } catch (const FatalError&) {
  }
  return kExitFatal;
}

}  // namespace record_io
