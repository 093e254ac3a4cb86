// Scene 0: the boot scene, which only loads the game scene.
#pragma once

#include "engine/engine.h"

namespace glisse {

void BuildBootScene(engine::Engine& engine);

}  // namespace glisse
