// Runs numbered jobs on worker threads and hands their results over in
// number order, so that output written from them is the same for any
// number of workers. The jobs and their results are the caller's: the
// scheduler only counts.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace numtab {

// The scheduling alone: `work(i)` for every i in [0, count) on `workers`
// threads (none beyond the caller's when `workers` is 1), `deliver(i)` on
// the calling thread for i = 0, 1, 2... once `work(i)` has returned; a
// `deliver` that returns false stops the run: no further job starts and
// no further index is delivered. Job i starts only once fewer than
// ordered_window(workers) jobs before it wait for delivery, so the
// caller keeps job i's result in slot i % ordered_window(workers).
// `work` must not throw.
void run_in_order(std::size_t count, unsigned workers, const std::function<void(std::size_t)>& work,
                  const std::function<bool(std::size_t)>& deliver);

inline std::size_t ordered_window(unsigned workers) {
  return 2 * static_cast<std::size_t>(workers < 1 ? 1 : workers);
}

// Calls `work(i)` on the workers and `deliver(i, result)` on the calling
// thread in index order, as run_in_order does. At most
// ordered_window(workers) results wait for delivery at any time, so memory
// stays bounded by the largest results, not by `count`. An exception that
// escapes `work(i)` is thrown again by this call when i's turn to be
// delivered comes, after the jobs still running have ended.
template <class Result>
void run_ordered(std::size_t count, unsigned workers,
                 const std::function<Result(std::size_t)>& work,
                 const std::function<bool(std::size_t, Result&&)>& deliver) {
  struct Slot {
    std::optional<Result> result;
    std::exception_ptr failure;
  };
  std::vector<Slot> slots(ordered_window(workers));
  run_in_order(
      count, workers,
      [&](std::size_t index) {
        Slot& slot = slots[index % slots.size()];
        try {
          slot.result.emplace(work(index));
        } catch (...) {
          slot.failure = std::current_exception();
        }
      },
      [&](std::size_t index) {
        Slot& slot = slots[index % slots.size()];
        if (slot.failure) std::rethrow_exception(std::exchange(slot.failure, nullptr));
        Result result = std::move(*slot.result);
        slot.result.reset();
        return deliver(index, std::move(result));
      });
}

}  // namespace numtab
