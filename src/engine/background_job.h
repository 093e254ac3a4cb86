// One long job started on a thread of its own, its result taken later. A job dropped
// before it is done (the game closing while it still works) is told to stop, and its owner
// waits only until the work notices: the work is handed a flag to check now and then, and
// once it is set returns whatever it has. Where threads cannot start, the work runs on the
// first Get and never when the job is dropped untaken.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <utility>

#include "engine/compat/threads.h"

namespace engine {

template <typename T>
class BackgroundJob {
 public:
  using Work = std::function<T(const std::atomic<bool>& stop)>;

  explicit BackgroundJob(Work work)
      : result_(compat::StartAhead(std::move(work), std::cref(stop_)).share()) {}
  // The result, destroyed after this body, waits for the work, which by then has been told.
  ~BackgroundJob() { stop_ = true; }
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;

  // The job's result, waited for if need be (rethrows what the work threw).
  T Get() const { return result_.get(); }
  // Whether Get returns without waiting: the work is done, or (without threads) it runs
  // only when taken.
  bool Ready() const {
    return result_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
  }

 private:
  std::atomic<bool> stop_{false};  // first: outlives the work that reads it
  std::shared_future<T> result_;
};

}  // namespace engine
