// Scene 0: the boot scene, which only loads the game scene.
#pragma once

#include <memory>

#include "content/art/art_catalogue.h"
#include "engine/engine.h"

namespace glisse {

// `ahead`: pictures already being painted for this screen, or nullptr.
void BuildBootScene(engine::Engine& engine, std::shared_ptr<art::PaintedAhead> ahead);

}  // namespace glisse
