// The background music: a quiet loop of soft pads, bass and a light bell melody.
#pragma once

#include <string>

#include "engine/audio.h"

namespace glisse::sound {

// About 23 seconds; the end runs straight into the beginning when looped.
engine::AudioClip MusicLoop(std::string name);

}  // namespace glisse::sound
