// Swells and shrinks its object gently for as long as it is on, to draw the eye to a
// control.
#pragma once

#include "engine/component.h"

namespace glisse {

class Pulse : public engine::Component {
 public:
  float period = 0.9f;   // seconds per swell
  float amount = 0.12f;  // the largest change of scale, as a share of full size

  void OnEnable() override { elapsed_ = 0; }
  void Update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace glisse
