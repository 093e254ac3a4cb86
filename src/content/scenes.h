// The game's two scenes: 0 the boot scene, 1 the game scene.
#pragma once

#include "engine/engine.h"

namespace glisse {

inline constexpr int kBootScene = 0;
inline constexpr int kGameScene = 1;

void RegisterScenes(engine::Engine& engine);

}  // namespace glisse
