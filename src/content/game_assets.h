// The game's pictures and sounds, registered once per engine and each made the first time it
// is loaded (or ahead of it). Pictures are painted for the largest the view may be drawn on
// this display, so they stay sharp in a grown or fullscreen window.
#pragma once

#include <memory>
#include <string>

#include "content/art/art_catalogue.h"

#include "engine/engine.h"
#include "engine/render.h"

namespace glisse {

// Registers every picture and sound unless that was done already; the pictures that print
// no text start being painted on worker threads.
void LoadGameAssets(engine::Engine& engine);

// A registered picture, painted when first drawn unless it is already (or being painted
// ahead by a worker, then taken when done); an unknown path reads as empty and is logged once.
engine::Sprite ArtSprite(engine::Engine& engine, const std::string& path);

}  // namespace glisse
