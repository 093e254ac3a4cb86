/*
 * Builds the paints that Paint::At evaluates per point, and derives colours from other colours.
 */
#include "content/art/paint.h"

#include <cmath>

namespace glisse::art {

Paint Solid(engine::Color colour) {
  Paint paint;
  paint.from_ = colour;
  return paint;
}

Paint LinearGradient(Point from, engine::Color fromColour, Point to, engine::Color toColour) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float lengthSquared = dx * dx + dy * dy;
  Paint paint;
  paint.kind_ = Paint::Kind::kLinear;
  paint.from_ = fromColour;
  paint.to_ = toColour;
  paint.origin_ = from;
  // Dividing by the squared length lets At get the position along the gradient from one dot
  // product: from (0, 0) to (0, 10) the axis is (0, 0.1), so y = 5 gives 0.5.
  paint.axis_ = {dx / lengthSquared, dy / lengthSquared};
  return paint;
}

Paint RadialGradient(Point centre, float radius, engine::Color inner, engine::Color outer) {
  Paint paint;
  paint.kind_ = Paint::Kind::kRadial;
  paint.from_ = inner;
  paint.to_ = outer;
  paint.origin_ = centre;
  paint.radius_ = radius;
  return paint;
}

engine::Color Rgb(int r, int g, int b, float alpha) {
  // Channels are not clamped, so callers keep them in 0..255.
  return {r / 255.0f, g / 255.0f, b / 255.0f, alpha};
}

engine::Color Lighter(engine::Color colour, float amount) {
  const engine::Color target = amount >= 0 ? engine::Color::White() : engine::Color::Black();
  const engine::Color mixed = engine::Lerp(colour, target, std::abs(amount));
  // Takes alpha from the input, so blending towards opaque white or black leaves transparency
  // unchanged.
  return {mixed.r, mixed.g, mixed.b, colour.a};
}

engine::Color WithAlpha(engine::Color colour, float alpha) {
  return {colour.r, colour.g, colour.b, alpha};
}

}  // namespace glisse::art
