// The game's pictures and sounds, registered once per engine at the size its screen needs and
// each made the first time it is loaded.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/render.h"

namespace glisse {

// Registers every picture and sound unless that was done already.
void LoadGameAssets(engine::Engine& engine);

// A registered picture; an unknown path reads as empty and is logged once.
engine::Sprite ArtSprite(engine::Engine& engine, const std::string& path);

}  // namespace glisse
