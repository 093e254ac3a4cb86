// <coroutine>, or where the standard library lacks it (libc++ 13, used by the web build) the
// few names the engine's routines use, defined over the compiler's coroutine builtins.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <cstddef>
#include <functional>
#include <memory>

namespace std {

// The compiler finds a coroutine's promise type through this template; here only the return type
// decides it, and the parameter types are ignored.
template <typename Result, typename... Arguments>
struct coroutine_traits {
  using promise_type = typename Result::promise_type;
};

template <typename Promise = void>
struct coroutine_handle;

// A bare pointer to the coroutine frame that owns nothing: copies refer to the same frame, and it
// lives until destroy is called or the coroutine runs to its end without a final suspension.
template <>
struct coroutine_handle<void> {
  constexpr coroutine_handle() noexcept = default;
  constexpr coroutine_handle(nullptr_t) noexcept {}
  static coroutine_handle from_address(void* address) noexcept {
    coroutine_handle handle;
    handle.frame_ = address;
    return handle;
  }
  constexpr void* address() const noexcept { return frame_; }
  constexpr explicit operator bool() const noexcept { return frame_ != nullptr; }
  // Like resume and destroy, valid only on a non-null handle whose coroutine is suspended.
  bool done() const { return __builtin_coro_done(frame_); }
  void operator()() const { resume(); }
  void resume() const { __builtin_coro_resume(frame_); }
  void destroy() const { __builtin_coro_destroy(frame_); }
  friend bool operator==(coroutine_handle a, coroutine_handle b) noexcept {
    return a.frame_ == b.frame_;
  }

 protected:
  void* frame_ = nullptr;
};

// Adds no fields, so converting to coroutine_handle<> loses only the promise type.
template <typename Promise>
struct coroutine_handle : coroutine_handle<void> {
  constexpr coroutine_handle() noexcept = default;
  constexpr coroutine_handle(nullptr_t) noexcept {}
  static coroutine_handle from_address(void* address) noexcept {
    coroutine_handle handle;
    handle.frame_ = address;
    return handle;
  }
  // The last argument picks the direction: true goes from promise to frame, false in promise()
  // from frame to promise. Promise must be the frame's real promise type, as its alignment helps
  // set the offset.
  static coroutine_handle from_promise(Promise& promise) noexcept {
    return from_address(__builtin_coro_promise(std::addressof(promise), alignof(Promise), true));
  }
  Promise& promise() const {
    return *static_cast<Promise*>(__builtin_coro_promise(frame_, alignof(Promise), false));
  }
};

// Not being ready is what makes the coroutine suspend; the void await_suspend then returns control
// to whoever resumed it.
struct suspend_always {
  constexpr bool await_ready() const noexcept { return false; }
  constexpr void await_suspend(coroutine_handle<>) const noexcept {}
  constexpr void await_resume() const noexcept {}
};

// Being ready skips await_suspend, so the coroutine runs straight on.
struct suspend_never {
  constexpr bool await_ready() const noexcept { return true; }
  constexpr void await_suspend(coroutine_handle<>) const noexcept {}
  constexpr void await_resume() const noexcept {}
};

}  // namespace std
#endif
