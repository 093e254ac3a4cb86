// Starts the music loop once it is made, from one frame after the game scene appears. The
// loop is synthesised in the background from the second frame on; no frame waits for it.
#pragma once

#include <string>

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace glisse {

class MusicStart : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> source;
  std::string clipPath;

  void Start() override;

 private:
  engine::Routine PlayAfterFirstFrame();
};

}  // namespace glisse
