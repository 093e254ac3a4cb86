// Frame time as the game sees it.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
  float deltaTime = 0;          // scaled: unscaledDeltaTime × timeScale
  float unscaledDeltaTime = 0;  // real seconds since the previous frame
  float timeScale = 1;
  double time = 0;              // scaled seconds since the engine started
  double unscaledTime = 0;
  std::uint64_t frameCount = 0;  // frames begun so far (the first frame is 1)
  int targetFrameRate = 60;      // honoured by the frame loop of the real backend
};

}  // namespace engine
