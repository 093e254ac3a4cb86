// Threads where the platform has them. The web build runs on one thread (no -pthread):
// there a thread cannot start and std::async(std::launch::async) never returns, so work
// meant for a worker runs on the caller's thread when it is first needed.
#pragma once

#include <future>
#include <thread>
#include <type_traits>
#include <utility>

namespace engine::compat {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

#if defined(__cpp_lib_jthread)
using JoiningThread = std::jthread;
#else
// A thread joined when it goes, as std::jthread is (without its stop token).
class JoiningThread {
 public:
  template <typename Work>
  explicit JoiningThread(Work&& work) : thread_(std::forward<Work>(work)) {}
  JoiningThread(JoiningThread&&) noexcept = default;
  JoiningThread& operator=(JoiningThread&&) = delete;
  ~JoiningThread() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};
#endif

// Puts the calling thread behind the others of the program for the processor, where the
// platform lets one thread have its own priority (Linux): work in the background then never
// holds up a frame when the cores are all busy.
void LowerThisThreadsPriority();

// Starts `work(arguments...)` on its own thread, or where there are none defers it to the
// first wait for its result.
template <typename Work, typename... Arguments>
auto StartAhead(Work&& work, Arguments&&... arguments) {
  return std::async(kHasThreads ? std::launch::async : std::launch::deferred,
                    std::forward<Work>(work), std::forward<Arguments>(arguments)...);
}

}  // namespace engine::compat
