/*
 * Scales an object from fromScale to full size in a routine begun on each enable, timed by
 * unscaled time so a changed time scale does not affect it.
 */
#include "content/pop_in.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/object.h"

namespace glisse {

namespace {

// Eases from 0 to 1, passing 1 a little before settling (a soft back-out curve).
float Overshoot(float t) {
  constexpr float kBack = 1.6f;
  const float u = t - 1;
  return 1 + u * u * ((kBack + 1) * u + kBack);
}

}  // namespace

void PopIn::OnEnable() {
  StartRoutine(Grow());
}

engine::Routine PopIn::Grow() {
  engine::Object& object = GetObject();
  float elapsed = 0;
  object.SetLocalScale(engine::Vec3::One(fromScale));
  while (elapsed < kSeconds) {
    co_await engine::NextFrame{};
    elapsed += GetEngine().GetTime().unscaledDeltaTime;
    // Halfway through, Overshoot(0.5) is 1.075, so from 0.7 the scale is already 1.0225.
    const float t = Overshoot(engine::Clamp01(elapsed / kSeconds));
    object.SetLocalScale(engine::Vec3::One(fromScale + (1 - fromScale) * t));
  }
  object.SetLocalScale(engine::Vec3::One());
}

}  // namespace glisse
