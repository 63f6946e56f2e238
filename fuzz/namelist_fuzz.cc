// The namelist reader on arbitrary standard input, group CARD.
#include <array>
#include <cstdint>
#include <string>

#include "record_io/fatal_error.h"
#include "record_io/namelist.h"

using namespace record_io;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::array<std::int32_t, 9> nstat{};
  std::int32_t scalars[6] = {};
  // Six one-element scalars, plus NSTAT spanning all nine elements of nstat, make up the group
  // CARD.
  const NamelistVariable variables[] = {
      {"NBLOC", {&scalars[0], 1}}, {"NMATR", {&scalars[1], 1}}, {"NEQ", {&scalars[2], 1}},
      {"NDT", {&scalars[3], 1}},   {"NVS", {&scalars[4], 1}},   {"NLIST", {&scalars[5], 1}},
      {"NSTAT", nstat},
  };
  const NamelistGroup group{"CARD", variables};
  RecordSource in(std::make_unique<MemorySource>(std::string(reinterpret_cast<const char*>(data), size)),
                  "standard input");
  StringSink sink(1 << 20);
  RecordWriter out(sink);
  try {
    // The group is read, written back and flushed in that order; a FatalError at any step just
    // ends the run, so only crashes count as findings.
    read_namelist(in, group, out);
    write_namelist(out, group);
    out.flush();
  } catch (const FatalError&) {
  }
  return 0;
}
