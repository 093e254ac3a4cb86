// Plays a clip once when its effect appears, unless the player switched the sound off.
#pragma once

#include "engine/audio.h"
#include "engine/component.h"

namespace glisse {

class EffectSound : public engine::Component {
 public:
  engine::Sound clip;

  void Start() override;
};

}  // namespace glisse
