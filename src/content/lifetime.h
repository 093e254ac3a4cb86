// Destroys its object a fixed time after it appears: for one-shot effects.
#pragma once

#include "engine/component.h"
#include "engine/routine.h"

namespace glisse {

class Lifetime : public engine::Component {
 public:
  float seconds = 0.6f;

  void Start() override;

 private:
  engine::Routine Expire();
};

}  // namespace glisse
