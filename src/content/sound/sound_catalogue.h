// Every sound of the game, registered under a stable path and synthesised ahead on workers
// (from the frame after the first shown) or on its first playing, whichever comes first; the
// music, long to make, on a thread of its own.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace glisse::sound {

// "Sounds/drag", "Sounds/stop", "Sounds/complete", "Sounds/click", "Sounds/powerup",
// "Sounds/teleport", "Sounds/coin" and the looping "Sounds/music".
std::vector<std::string> AllSoundPaths();
void RegisterSounds(engine::Engine& engine);

}  // namespace glisse::sound
