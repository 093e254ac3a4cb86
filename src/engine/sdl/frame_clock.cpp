/*
 * Measures frame time with SDL's performance counter, with the wait counted from the moment Tick
 * last stored.
 */
#include "engine/sdl/frame_clock.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

FrameClock::FrameClock() : lastTick_(SDL_GetPerformanceCounter()) {}

double FrameClock::SecondsSinceLastTick() const {
  return static_cast<double>(SDL_GetPerformanceCounter() - lastTick_) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

float FrameClock::Tick(float maxGap) {
  float elapsed = static_cast<float>(SecondsSinceLastTick());
  lastTick_ = SDL_GetPerformanceCounter();
  return std::clamp(elapsed, 0.0f, maxGap);
}

void FrameClock::WaitForFrameRate(int targetFrameRate) const {
  if (targetFrameRate <= 0) return;
  double remaining = 1.0 / targetFrameRate - SecondsSinceLastTick();
  // Cut to whole milliseconds: at 60 frames a second with 10 ms spent, about 6.67 ms remain and 6
  // are slept.
  if (remaining > 0.001) SDL_Delay(static_cast<Uint32>(remaining * 1000));
}

}  // namespace engine
