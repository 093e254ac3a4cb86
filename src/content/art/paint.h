// What fills a shape: a colour chosen per point (solid, or a linear or radial gradient).
#pragma once

#include <functional>

#include "content/art/shape.h"
#include "engine/math.h"

namespace glisse::art {

// Straight (not premultiplied) colour at a point in design units.
using Paint = std::function<engine::Color(Point)>;

Paint Solid(engine::Color colour);
// From `fromColour` at `from` to `toColour` at `to`, constant beyond both ends.
Paint LinearGradient(Point from, engine::Color fromColour, Point to, engine::Color toColour);
// From `inner` at `centre` to `outer` at `radius` and beyond.
Paint RadialGradient(Point centre, float radius, engine::Color inner, engine::Color outer);

// A colour from 8-bit channels with an alpha in 0..1.
engine::Color Rgb(int r, int g, int b, float alpha = 1);
// `colour` blended towards white (amount > 0) or black (amount < 0).
engine::Color Lighter(engine::Color colour, float amount);
engine::Color WithAlpha(engine::Color colour, float alpha);

}  // namespace glisse::art
