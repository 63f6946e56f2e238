// One run of recfmt: the write, the read by a layout or the list-directed
// read that its options ask for.
#pragma once

#include <functional>
#include <memory>

#include "recfmt/options.h"
#include "record_io/streams.h"

namespace recfmt {

// Standard input is opened only by the modes that read it.
using InputOpener = std::function<std::unique_ptr<record_io::ByteSource>()>;

// The exit status: 0 done, record_io::kExitFatal after a fatal error of
// the record machinery, whose diagnostic goes to `err`.
int run_recfmt(const RecfmtOptions& options, const InputOpener& open_input,
               record_io::ByteSink& out, record_io::ByteSink& err);

}  // namespace recfmt
