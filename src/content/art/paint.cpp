#include "content/art/paint.h"

#include <cmath>

namespace glisse::art {

Paint Solid(engine::Color colour) {
  return [colour](Point) { return colour; };
}

Paint LinearGradient(Point from, engine::Color fromColour, Point to, engine::Color toColour) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float lengthSquared = dx * dx + dy * dy;
  return [=](Point p) {
    const float t = ((p.x - from.x) * dx + (p.y - from.y) * dy) / lengthSquared;
    return engine::Lerp(fromColour, toColour, t);
  };
}

Paint RadialGradient(Point centre, float radius, engine::Color inner, engine::Color outer) {
  return [=](Point p) {
    const float t = std::sqrt((p.x - centre.x) * (p.x - centre.x) +
                              (p.y - centre.y) * (p.y - centre.y)) / radius;
    return engine::Lerp(inner, outer, t);
  };
}

engine::Color Rgb(int r, int g, int b, float alpha) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, alpha};
}

engine::Color Lighter(engine::Color colour, float amount) {
  const engine::Color target = amount >= 0 ? engine::Color::White() : engine::Color::Black();
  const engine::Color mixed = engine::Lerp(colour, target, std::abs(amount));
  return {mixed.r, mixed.g, mixed.b, colour.a};
}

engine::Color WithAlpha(engine::Color colour, float alpha) {
  return {colour.r, colour.g, colour.b, alpha};
}

}  // namespace glisse::art
