#include "numtab/ordered_jobs.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace numtab {

namespace {

// Whatever escapes a job becomes its fatal diagnostic, so that no worker
// thread ends the process.
FileResult guarded(const std::function<FileResult(std::size_t)>& work, std::size_t index) {
  try {
    return work(index);
  } catch (const std::exception& error) {
    FileResult result;
    result.diagnostic = std::string("numtab: fatal error: ") + error.what() + "\n";
    return result;
  }
}

class OrderedRun {
 public:
  OrderedRun(std::size_t count, unsigned workers) : count_(count), window_(2 * workers) {}

  void worker(const std::function<FileResult(std::size_t)>& work) {
    for (;;) {
      std::size_t index = 0;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(
            lock, [this] { return stopped_ || next_ == count_ || next_ < delivered_ + window_; });
        if (stopped_ || next_ == count_) return;
        index = next_++;
      }
      FileResult result = guarded(work, index);
      {
        const std::lock_guard lock(mutex_);
        done_.emplace(index, std::move(result));
      }
      changed_.notify_all();
    }
  }

  void deliver_all(const std::function<bool(std::size_t, FileResult&&)>& deliver) {
    for (std::size_t index = 0; index < count_; ++index) {
      FileResult result;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this, index] { return done_.contains(index); });
        const auto found = done_.find(index);
        result = std::move(found->second);
        done_.erase(found);
        ++delivered_;
      }
      changed_.notify_all();
      if (!deliver(index, std::move(result))) break;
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
  std::size_t delivered_ = 0;  // results handed over so far
  bool stopped_ = false;
  std::map<std::size_t, FileResult> done_;  // finished, not yet delivered
};

}  // namespace

void run_ordered(std::size_t count, unsigned workers,
                 const std::function<FileResult(std::size_t)>& work,
                 const std::function<bool(std::size_t, FileResult&&)>& deliver) {
  if (workers <= 1 || count <= 1) {
    for (std::size_t index = 0; index < count; ++index) {
      if (!deliver(index, guarded(work, index))) return;
    }
    return;
  }
  OrderedRun run(count, workers);
  std::vector<std::jthread> threads;
  const std::size_t started = std::min<std::size_t>(workers, count);
  threads.reserve(started);
  for (std::size_t i = 0; i < started; ++i) {
    threads.emplace_back([&run, &work] { run.worker(work); });
  }
  try {
    run.deliver_all(deliver);
  } catch (...) {
    run.stop();  // lets the workers end before their threads are joined
    throw;
  }
}

}  // namespace numtab
