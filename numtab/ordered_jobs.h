// Runs numbered jobs on worker threads and hands their results over in
// number order, so that output written from them is the same for any
// number of workers.
#pragma once

#include <cstddef>
#include <functional>

#include "numtab/file_job.h"

namespace numtab {

// Calls `work(i)` for every i in [0, count) on `workers` threads (none
// beyond the caller's when `workers` is 1) and `deliver(i, result)` on the
// calling thread for i = 0, 1, 2...; a `deliver` that returns false stops
// the run: no further job starts and no further result is delivered.
// At most 2 * workers results wait for delivery at any time, so memory
// stays bounded by the largest results, not by `count`.
void run_ordered(std::size_t count, unsigned workers,
                 const std::function<FileResult(std::size_t)>& work,
                 const std::function<bool(std::size_t, FileResult&&)>& deliver);

}  // namespace numtab
