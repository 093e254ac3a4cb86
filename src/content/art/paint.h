// What fills a shape: a colour chosen per point (solid, or a linear or radial gradient).
#pragma once

#include <cmath>

#include "content/art/shape.h"
#include "engine/math.h"

namespace glisse::art {

// Straight (not premultiplied) colours; points in design units.
class Paint {
 public:
  // The colour at `p`.
  engine::Color At(Point p) const {
    switch (kind_) {
      case Kind::kSolid:
        return from_;
      case Kind::kLinear:
        return engine::Lerp(from_, to_, (p.x - origin_.x) * axis_.x + (p.y - origin_.y) * axis_.y);
      case Kind::kRadial:
        break;
    }
    const float dx = p.x - origin_.x, dy = p.y - origin_.y;
    return engine::Lerp(from_, to_, std::sqrt(dx * dx + dy * dy) / radius_);
  }

 private:
  enum class Kind { kSolid, kLinear, kRadial };
  friend Paint Solid(engine::Color colour);
  friend Paint LinearGradient(Point from, engine::Color fromColour, Point to,
                              engine::Color toColour);
  friend Paint RadialGradient(Point centre, float radius, engine::Color inner, engine::Color outer);

  Kind kind_ = Kind::kSolid;
  engine::Color from_, to_;
  Point origin_;
  Point axis_;  // linear: direction divided by its squared length
  float radius_ = 1;
};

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
