// Starts the music loop one frame after the game scene appears. The loop is synthesised in
// the background while the game starts, so waiting for it only after the first frame has
// been shown lets the window show the menu without that wait.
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
