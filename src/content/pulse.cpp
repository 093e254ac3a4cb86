/*
 * Drives the scale from a cosine of unscaled time.
 */
#include "content/pulse.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/object.h"

namespace glisse {

void Pulse::Update() {
  elapsed_ += GetEngine().GetTime().unscaledDeltaTime;
  constexpr float kTurn = 6.2831853f;
  // 0 at the start, 1 at half a period.
  const float swell = 0.5f - 0.5f * std::cos(kTurn * elapsed_ / period);
  GetObject().SetLocalScale(engine::Vec3::One(1 + amount * swell));
}

}  // namespace glisse
