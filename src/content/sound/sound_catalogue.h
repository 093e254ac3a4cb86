// Every sound of the game, synthesised at start-up and registered under a stable path.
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
