/*
 * Loads the click clip into the source, then plays it.
 */
#include "game/audio/audio_effect.h"

namespace glisse {

void audioEffect::clickAudio() {
  if (!audioMusic) return;
  audioMusic->clip = audioClick;
  audioMusic->Play();
}

}  // namespace glisse
