// A whole numtab run on arbitrary standard input.
#include <cstdint>
#include <string>

#include "numtab/listing/listing.h"
#include "record_io/streams.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  record_io::StringSink out;
  record_io::StringSink err;
  const int status = numtab::run_numtab(
      std::make_unique<record_io::MemorySource>(std::string(reinterpret_cast<const char*>(data), size)),
      out, err);
  // Any input is a source: the run always ends normally and says nothing.
  if (status != 0 || !err.bytes().empty()) __builtin_trap();
  return 0;
}
