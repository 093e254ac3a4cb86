// A play session in the SDL window: the engine, the scenes and the frame loop.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/app_options.h"
#include "engine/engine.h"
#include "engine/sdl/frame_clock.h"
#include "engine/sdl/sdl_backend.h"

namespace glisse {

// How a play session ends once its last frame is done and the save is on disk.
enum class Leaving {
  kTearDown,  // everything freed and closed in turn, then back to the caller
  // The process ends there and then (with the exit status): the system frees its memory and
  // closes its window, audio device and files at once, where tearing them down one by one
  // took about a millisecond. Kept from builds with sanitizers, whose leak check needs the
  // full teardown.
  kAtOnce,
};

// What the game's own executable asks for: at once, but in builds with sanitizers.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr Leaving kLeavingForThisBuild = Leaving::kTearDown;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr Leaving kLeavingForThisBuild = Leaving::kTearDown;
#else
inline constexpr Leaving kLeavingForThisBuild = Leaving::kAtOnce;
#endif
#else
inline constexpr Leaving kLeavingForThisBuild = Leaving::kAtOnce;
#endif

// Returns the exit status: 0 after the player quits (or the frames ran out and the
// screenshot was written), 1 when the window or the screenshot failed. Only the benchmark
// runs (--bench-frames, --bench-startup, --bench-idle) write to `out`. With `Leaving::kAtOnce` the
// process ends with that status rather than returning.
int RunGame(const AppOptions& options, std::ostream& out, std::ostream& err, Leaving leaving);

// One frame of the player's frame loop: the time since the last frame (at most a tenth
// of a second), then a wait for the game's frame rate unless presenting already waits.
void RunPacedFrame(engine::Engine& engine, const engine::SdlBackend& backend,
                   engine::FrameClock& clock);

// Opens the SDL window and renderer; on failure reports why and returns nothing.
std::unique_ptr<engine::SdlBackend> OpenSdlBackend(
    const engine::SdlBackendConfig& config, const std::function<void(const std::string&)>& report);

}  // namespace glisse
