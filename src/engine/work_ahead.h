// Jobs done ahead of need by a few background threads. Result(i) hands over job i's result:
// done already, or waited for while a worker finishes it, or, when no worker has started it
// yet, run there and then on the caller's thread, so a caller never queues behind other jobs.
// The jobs must not touch anything the caller's thread changes meanwhile; each result goes
// from its worker to the taker through a future, nothing else is shared.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "engine/compat/threads.h"

namespace engine {

template <typename T>
class WorkAhead {
 public:
  // Starts `threads` workers (none when 0) that take the jobs in order.
  WorkAhead(std::vector<std::function<T()>> jobs, int threads) {
    jobs_.reserve(jobs.size());
    for (std::function<T()>& work : jobs)
      jobs_.push_back(std::make_unique<Job>(std::move(work)));
    StartWorkers(threads);
  }

  // Starts `threads` more workers, taking the jobs not started yet (from the owner's thread).
  void StartWorkers(int threads) {
    for (int i = 0; i < threads; ++i)
      workers_.emplace_back([this] { Work(); });
  }

  // Starts no more jobs; the workers, destroyed first, wait for the ones running.
  ~WorkAhead() { stopping_ = true; }

  WorkAhead(const WorkAhead&) = delete;
  WorkAhead& operator=(const WorkAhead&) = delete;

  std::size_t Size() const { return jobs_.size(); }
  // True once no job is left for the workers to start (each is running, done or taken).
  bool AllStarted() const { return next_.load() >= jobs_.size(); }

  // True once job `index` has finished: its Result returns at once.
  bool Done(std::size_t index) const {
    return jobs_.at(index)->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }

  // A copy of job `index`'s result (rethrows what the job threw).
  T Result(std::size_t index) {
    Job& job = *jobs_.at(index);
    if (Claim(job)) Run(job);
    return job.result.get();
  }

  // A sensible number of workers: the cores but one (the caller's), at most `most`; none
  // where threads cannot start.
  static int SpareCores(int most) {
    if (!compat::kHasThreads) return 0;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, most);
  }

 private:
  struct Job {
    explicit Job(std::function<T()> w) : work(std::move(w)), result(promise.get_future().share()) {}
    std::function<T()> work;
    std::atomic<bool> claimed{false};
    std::promise<T> promise;
    std::shared_future<T> result;
  };

  static bool Claim(Job& job) { return !job.claimed.exchange(true); }

  static void Run(Job& job) {
    try {
      job.promise.set_value(job.work());
    } catch (...) {
      job.promise.set_exception(std::current_exception());
    }
    job.work = nullptr;  // what the job captured goes with it
  }

  void Work() {
    while (!stopping_) {
      const std::size_t index = next_.fetch_add(1);
      if (index >= jobs_.size()) return;
      Job& job = *jobs_[index];
      if (Claim(job)) Run(job);
    }
  }

  std::vector<std::unique_ptr<Job>> jobs_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stopping_{false};
  std::vector<compat::JoiningThread> workers_;  // last: joined before the jobs go
};

}  // namespace engine
