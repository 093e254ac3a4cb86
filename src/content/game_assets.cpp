#include "content/game_assets.h"

#include <algorithm>
#include <cmath>

#include "content/sound/sound_catalogue.h"
#include "engine/resources.h"

namespace glisse {

namespace {

// Any one picture of the library: it registers all of them in one call.
constexpr const char* kPaintedMarker = "UI/panel";

// Screen pixels per reference pixel, as the canvas scales the UI (halfway between
// matching the width and the height of the 1080 x 1920 reference).
float PixelScale(engine::Vec2 screen) {
  const float scale = std::sqrt(screen.x / 1080 * (screen.y / 1920));
  return std::clamp(scale, 0.25f, 4.0f);
}

}  // namespace

void LoadGameAssets(engine::Engine& engine) {
  if (engine.GetResources().HasSprite(kPaintedMarker)) return;
  art::RegisterArt(engine, PixelScale(engine.LargestViewSize()));
  sound::RegisterSounds(engine);
}

engine::Sprite ArtSprite(engine::Engine& engine, const std::string& path) {
  return engine.GetResources().SpriteToPaint(path);
}

}  // namespace glisse
