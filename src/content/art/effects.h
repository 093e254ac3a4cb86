// Brief effects drawn over the board and the screens, on transparent backgrounds, mostly
// white and gold so they can be tinted. Each is one world cell wide.
#pragma once

#include <string>

#include "engine/render.h"

namespace glisse::art {

// Where a sliding block hits a wall: a ring of little puffs with sparkles.
engine::ImageData CollisionPuff(int pixels, std::string name);
// One four-pointed twinkle.
engine::ImageData Sparkle(int pixels, std::string name);
// The swirl around a block that teleports.
engine::ImageData TeleportSwirl(int pixels, std::string name);
// The burst of a power-up: rays and a ring.
engine::ImageData PowerUpBurst(int pixels, std::string name);
// The rays behind the win panel.
engine::ImageData GlowRays(int pixels, std::string name);
// A soft round glow.
engine::ImageData SoftGlow(int pixels, std::string name);
// Plain opaque white, for fades and flat boxes.
engine::ImageData WhiteSquare(int pixels, std::string name);

}  // namespace glisse::art
