// Jobs done ahead by workers: every result is the job's own whoever ran it, a failure
// reaches the one who asks, and the pool can go while jobs are still waiting or running; a
// long background job dropped unfinished is told to stop.
#include "engine/work_ahead.h"

#include "engine/background_job.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace engine {
namespace {

std::vector<std::function<int()>> Squares(int count, std::atomic<int>& runs) {
  std::vector<std::function<int()>> jobs;
  for (int i = 0; i < count; ++i) {
    jobs.push_back([i, &runs] {
      ++runs;
      return i * i;
    });
  }
  return jobs;
}

TEST(WorkAheadTest, EachJobRunsOnceAndItsResultComesBackWhoeverRanIt) {
  for (int threads : {0, 1, 3}) {
    std::atomic<int> runs{0};
    WorkAhead<int> work(Squares(200, runs), threads);
    // Asked from the end, so the caller meets jobs done, running and not yet started.
    for (int i = 199; i >= 0; --i)
      ASSERT_EQ(work.Result(static_cast<std::size_t>(i)), i * i) << threads << " workers";
    EXPECT_EQ(work.Result(7), 49) << "asked again";
    EXPECT_EQ(runs, 200) << threads << " workers";
  }
}

TEST(WorkAheadTest, AFailingJobThrowsToTheCallerAndTheOthersStillWork) {
  std::vector<std::function<int()>> jobs = {
      [] { return 1; }, []() -> int { throw std::runtime_error("no paint"); }, [] { return 3; }};
  WorkAhead<int> work(std::move(jobs), 2);
  EXPECT_THROW(work.Result(1), std::runtime_error);
  EXPECT_EQ(work.Result(0), 1);
  EXPECT_EQ(work.Result(2), 3);
}

TEST(WorkAheadTest, GoingAwayWithJobsLeftWaitsOnlyForThoseRunning) {
  std::atomic<int> started{0};
  std::vector<std::function<int()>> jobs;
  for (int i = 0; i < 50; ++i) {
    jobs.push_back([&started] {
      ++started;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return 0;
    });
  }
  {
    WorkAhead<int> work(std::move(jobs), 2);
    while (started == 0)
      std::this_thread::yield();
  }
  EXPECT_LT(started, 50) << "the workers stopped taking jobs";
}

TEST(BackgroundJobTest, ItsResultIsTheWorksOwnAndFailuresReachTheTaker) {
  BackgroundJob<int> job([](const std::atomic<bool>& stop) { return stop ? -1 : 42; });
  EXPECT_EQ(job.Get(), 42);
  EXPECT_EQ(job.Get(), 42) << "taken again";
  BackgroundJob<int> failing(
      [](const std::atomic<bool>&) -> int { throw std::runtime_error("x"); });
  EXPECT_THROW(failing.Get(), std::runtime_error);
}

TEST(BackgroundJobTest, DroppedUntakenItsWorkIsToldToStop) {
  std::atomic<bool> started{false};
  std::atomic<bool> toldToStop{false};
  {
    // Left alone, the work would go on for ten seconds.
    BackgroundJob<int> job([&](const std::atomic<bool>& stop) {
      started = true;
      for (int i = 0; i < 10000 && !stop; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      toldToStop = stop.load();
      return 0;
    });
    while (!started)
      std::this_thread::yield();
  }
  EXPECT_TRUE(toldToStop);
}

}  // namespace
}  // namespace engine
