// Real time between frames, and the wait that holds the frame loop to a frame rate.
#pragma once

#include <cstdint>

namespace engine {

class FrameClock {
 public:
  FrameClock();
  // Seconds since the previous tick (or since the clock was made), at most `maxGap` so a
  // pause in a debugger or a dragged window does not leap the game forward.
  float Tick(float maxGap);
  // Sleeps until 1/targetFrameRate seconds have passed since the last tick. No wait when
  // the rate is zero or negative (as fast as the display allows).
  void WaitForFrameRate(int targetFrameRate) const;

 private:
  double SecondsSinceLastTick() const;
  std::uint64_t lastTick_;
};

}  // namespace engine
