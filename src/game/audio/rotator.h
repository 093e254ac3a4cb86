// Spins its object about the axis out of the screen at a steady rate; its angle stays
// within [0, 360).
#pragma once

#include "engine/component.h"

namespace glisse {

class Rotator : public engine::Component {
 public:
  float speed = 30;  // degrees per second, counter-clockwise

  void Update() override;
};

}  // namespace glisse
