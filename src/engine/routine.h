// Animation routines as C++20 coroutines.
//
//   engine::Routine Letter::ScaleUp() {
//     float t = 0;
//     while (t < 1) { ...; co_await engine::NextFrame(); }
//   }
//   StartRoutine(ScaleUp());   // runs up to its first co_await inside this call
//
// A routine belongs to the component that started it and ends when that component's object
// is destroyed or switched off. The engine resumes waiting routines once per frame, in the
// order they were started (see Engine::RunFrame for where that falls in the frame).
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/compat/coroutine.h"

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { kNone, kNextFrame, kScaledTime, kRealTime };
  Kind kind = Kind::kNone;
  std::uint64_t suspendedInFrame = 0;  // never resumed in the frame it suspended in
  double until = 0;                    // for the timed waits: the engine clock to reach
  double seconds = 0;                  // the requested wait, turned into `until` on suspend
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Done() const { return !handle_ || handle_.done(); }
  Handle Get() const { return handle_; }
  RoutineWait& Wait() { return handle_.promise().wait; }
  void Resume() { handle_.resume(); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// The awaitables. The frame counter and clocks are filled in by the engine when the
// routine is next considered for resumption.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::kNextFrame, 0, 0, 0};
  }
  void await_resume() const noexcept {}
};

// Waits this many seconds of scaled game time; resumes in the first frame after the wait.
struct Seconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::kScaledTime, 0, 0, seconds};
  }
  void await_resume() const noexcept {}
};

// Waits this many seconds of real time, whatever the time scale.
struct RealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = {RoutineWait::Kind::kRealTime, 0, 0, seconds};
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
