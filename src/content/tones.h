// Short synthesised sounds for the game scene (no sound files are shipped).
#pragma once

#include <string>

#include "engine/audio.h"

namespace glisse {

// A soft bell-like tone at `frequency` Hz that dies away over `seconds`.
engine::AudioClip Chime(std::string name, float frequency, float seconds);

}  // namespace glisse
