#include "content/swipe_hint.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ui.h"

namespace glisse {

namespace {

// Share of a stroke spent moving; the rest is a short rest at the far end.
constexpr float kMoving = 0.7f;

float SmoothStep(float t) {
  return t * t * (3 - 2 * t);
}

}  // namespace

void SwipeHint::Update() {
  elapsed_ += GetEngine().GetTime().unscaledDeltaTime;
  const float phase = std::fmod(elapsed_, period) / period;
  const float travel = SmoothStep(engine::Clamp01(phase / kMoving));
  if (auto* rect = GetComponent<engine::RectTransform>()) {
    rect->anchoredPosition = {from.x + (to.x - from.x) * travel, from.y + (to.y - from.y) * travel};
  }
  if (auto* image = GetComponent<engine::Image>()) {
    const float fadeIn = engine::Clamp01(phase / 0.12f);
    const float fadeOut = engine::Clamp01((1 - phase) / (1 - kMoving));
    image->color.a = fadeIn * fadeOut;
  }
}

}  // namespace glisse
