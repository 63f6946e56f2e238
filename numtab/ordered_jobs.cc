/*
 * Runs numbered jobs on worker threads while the calling thread delivers their results strictly in
 * index order. One mutex and one condition variable guard the shared counters. A worker takes
 * index next_ only while next_ < delivered_ + window_, so at most window_ jobs run or wait
 * undelivered, matching the caller's ring of slots. Finished indices go into done_. deliver_all
 * waits for each index in turn, and stop() frees every waiting worker.
 */
#include "numtab/ordered_jobs.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace numtab {

namespace {

class OrderedRun {
 public:
  // For example, 4 workers give a window of 8, so job 8 starts only after index 0 has been
  // delivered.
  OrderedRun(std::size_t count, unsigned workers)
      : count_(count), window_(ordered_window(workers)) {}

  void worker(const std::function<void(std::size_t)>& work) {
    for (;;) {
      std::size_t index = 0;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(
            lock, [this] { return stopped_ || next_ == count_ || next_ < delivered_ + window_; });
        if (stopped_ || next_ == count_) return;
        index = next_++;
      }
      work(index);
      {
        const std::lock_guard lock(mutex_);
        done_.insert(index);
      }
      changed_.notify_all();
    }
  }

  void deliver_all(const std::function<bool(std::size_t)>& deliver) {
    for (std::size_t index = 0; index < count_; ++index) {
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this, index] { return done_.contains(index); });
        done_.erase(index);
      }
      // The slot of `index` is not reused before `delivered_` moves past it.
      const bool go_on = deliver(index);
      {
        const std::lock_guard lock(mutex_);
        ++delivered_;
      }
      changed_.notify_all();
      // When deliver returns false, the loop breaks and stop() keeps further jobs from starting,
      // though jobs already running finish.
      if (!go_on) break;
    }
    stop();
  }

  void stop() {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    changed_.notify_all();
  }

 private:
  const std::size_t count_;
  const std::size_t window_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t next_ = 0;       // the next job to start
  std::size_t delivered_ = 0;  // indices handed over so far
  bool stopped_ = false;
  std::set<std::size_t> done_;  // finished, not yet delivered
};

}  // namespace

void run_in_order(std::size_t count, unsigned workers, const std::function<void(std::size_t)>& work,
                  const std::function<bool(std::size_t)>& deliver) {
  // With one worker or one job, each job runs on the calling thread and is delivered before the
  // next one starts.
  if (workers <= 1 || count <= 1) {
    for (std::size_t index = 0; index < count; ++index) {
      work(index);
      if (!deliver(index)) return;
    }
    return;
  }
  OrderedRun run(count, workers);
  std::vector<std::jthread> threads;
  // No more threads start than there are jobs.
  const std::size_t started = std::min<std::size_t>(workers, count);
  threads.reserve(started);
  for (std::size_t i = 0; i < started; ++i) {
    threads.emplace_back([&run, &work] { run.worker(work); });
  }
  // The jthreads join when threads is destroyed. If deliver throws, stop() must come first, or
  // workers blocked on the window would wait forever and the join would hang.
  try {
    run.deliver_all(deliver);
  } catch (...) {
    run.stop();  // lets the workers end before their threads are joined
    throw;
  }
}

}  // namespace numtab
