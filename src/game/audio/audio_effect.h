// Plays the click sound on its source.
#pragma once

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace glisse {

class audioEffect : public engine::Component {
 public:
  engine::Handle<engine::AudioSource> audioMusic;
  engine::Sound audioClick;

  // Puts the click on the source and plays it from the start, cutting off what it played.
  void clickAudio();
};

}  // namespace glisse
