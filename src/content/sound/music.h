// The background music: a quiet loop of soft pads, bass and a light bell melody.
#pragma once

#include <atomic>
#include <string>

#include "engine/audio.h"

namespace glisse::sound {

// About 23 seconds; the end runs straight into the beginning when looped. Making it takes
// tens of milliseconds; once `stop` (when given) is set, it gives up and returns no clip.
engine::AudioClip MusicLoop(std::string name, const std::atomic<bool>* stop = nullptr);

}  // namespace glisse::sound
