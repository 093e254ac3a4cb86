// The game's two scenes: 0 the boot scene, 1 the game scene.
#pragma once

#include <memory>

#include "content/art/art_catalogue.h"
#include "engine/engine.h"

namespace glisse {

inline constexpr int kBootScene = 0;
inline constexpr int kGameScene = 1;

// `ahead`, when given, holds pictures already being painted for this engine's screen.
void RegisterScenes(engine::Engine& engine, std::shared_ptr<art::PaintedAhead> ahead = nullptr);

}  // namespace glisse
