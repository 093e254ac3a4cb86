// The boot scene's only behaviour: load the game scene as soon as it starts.
#pragma once

#include "engine/component.h"

namespace glisse {

class Loader : public engine::Component {
 public:
  static constexpr int kGameScene = 1;

  void Start() override;
};

}  // namespace glisse
