/*
 * Fades the veil from opaque to clear in a routine that OnEnable starts.
 */
#include "content/screen_fade.h"

#include "engine/engine.h"
#include "engine/ui.h"

namespace glisse {

void ScreenFade::OnEnable() {
  StartRoutine(FadeOut());
}

engine::Routine ScreenFade::FadeOut() {
  engine::Image& veil = *GetComponent<engine::Image>();
  float elapsed = 0;
  veil.color.a = 1;
  while (elapsed < kSeconds) {
    co_await engine::NextFrame{};
    elapsed += GetEngine().GetTime().deltaTime;
    // Clamped because the last frame can overshoot: 0.36 s gives 0, not a negative alpha.
    veil.color.a = 1 - engine::Clamp01(elapsed / kSeconds);
  }
  veil.color.a = 0;
}

}  // namespace glisse
