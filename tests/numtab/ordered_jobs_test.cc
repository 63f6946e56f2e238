// The scheduler of numtab's jobs on its own, with jobs of other types than
// numtab's: results come in index order for any number of workers, a
// delivery that says stop stops the run, and a job's exception comes out
// of the run at that job's turn.
#include "numtab/ordered_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Work of uneven length, so that with several workers later jobs often
// finish before earlier ones.
std::string slow_text(std::size_t index) {
  std::size_t sum = 0;
  for (std::size_t i = 0; i < (index % 5 == 0 ? 200000 : 10); ++i) sum += i % 7;
  return std::to_string(index) + ":" + std::to_string(sum > 0);
}

TEST(OrderedJobs, ResultsComeInIndexOrderForAnyNumberOfWorkers) {
  for (const unsigned workers : {1u, 2u, 8u}) {
    std::vector<std::string> delivered;
    numtab::run_ordered<std::string>(40, workers, slow_text,
                                     [&delivered](std::size_t index, std::string&& text) {
                                       EXPECT_EQ(index, delivered.size());
                                       delivered.push_back(std::move(text));
                                       return true;
                                     });
    ASSERT_EQ(delivered.size(), 40u) << workers;
    for (std::size_t i = 0; i < delivered.size(); ++i) {
      EXPECT_EQ(delivered[i], std::to_string(i) + ":1") << workers;
    }
  }
}

// After a delivery returns false nothing more is delivered, and no job
// beyond the window after it was started.
TEST(OrderedJobs, ADeliveryThatSaysStopEndsTheRun) {
  for (const unsigned workers : {1u, 3u}) {
    std::atomic<std::size_t> started = 0;
    std::vector<std::size_t> delivered;
    numtab::run_ordered<std::size_t>(
        100, workers,
        [&started](std::size_t index) {
          ++started;
          return index * 2;
        },
        [&delivered](std::size_t index, std::size_t&& value) {
          EXPECT_EQ(value, index * 2);
          delivered.push_back(index);
          return index < 4;
        });
    EXPECT_EQ(delivered, (std::vector<std::size_t>{0, 1, 2, 3, 4})) << workers;
    EXPECT_LE(started.load(), 5 + numtab::ordered_window(workers)) << workers;
  }
}

TEST(OrderedJobs, AJobsExceptionComesOutAtItsTurn) {
  for (const unsigned workers : {1u, 4u}) {
    std::vector<std::size_t> delivered;
    try {
      numtab::run_ordered<int>(
          20, workers,
          [](std::size_t index) {
            if (index == 6) throw std::runtime_error("job 6 failed");
            return static_cast<int>(index);
          },
          [&delivered](std::size_t index, int&&) {
            delivered.push_back(index);
            return true;
          });
      ADD_FAILURE() << "no exception, " << workers << " workers";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "job 6 failed");
    }
    EXPECT_EQ(delivered, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5})) << workers;
  }
}

}  // namespace
