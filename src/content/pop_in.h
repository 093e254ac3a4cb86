// Grows its object from a little smaller to full size each time it is switched on, with a
// slight overshoot, so panels and the word strip arrive gently.
#pragma once

#include "engine/component.h"
#include "engine/routine.h"

namespace glisse {

class PopIn : public engine::Component {
 public:
  static constexpr float kSeconds = 0.28f;
  float fromScale = 0.7f;

  void OnEnable() override;

 private:
  engine::Routine Grow();
};

}  // namespace glisse
