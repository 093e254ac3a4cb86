// Moves its UI object again and again along a short line, fading in at the start and out
// at the end, like a finger showing a drag.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace glisse {

class SwipeHint : public engine::Component {
 public:
  engine::Vec2 from{-180, 0};
  engine::Vec2 to{180, 0};
  float period = 1.8f;  // seconds per stroke, the pause before the next one included

  void OnEnable() override { elapsed_ = 0; }
  void Update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace glisse
