/*
 * Paints each effect in a 100-unit square around its centre and returns it as a picture. Most are
 * built from polar positions: a loop steps an angle, Around turns it into a point, and the shape
 * there is glowed and then filled. Gradients that end at zero alpha let the light die out without
 * a visible rim. The functions share only constants and helpers, so each picture can be painted
 * independently of the others.
 */
#include "content/art/effects.h"

#include <cmath>
#include <numbers>

#include "content/art/canvas.h"

namespace glisse::art {

namespace {

constexpr float kDesign = 100;
constexpr Point kCentre{50, 50};
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// The sine is subtracted because y grows downwards, so positive degrees turn counter-clockwise on
// screen: Around(30, 90) is {50, 20}, straight above the centre.
Point Around(float radius, float degrees) {
  return {kCentre.x + radius * std::cos(degrees * kRadiansPerDegree),
          kCentre.y - radius * std::sin(degrees * kRadiansPerDegree)};
}

// A wedge from the centre out to `radius`, `widthDegrees` wide, pointing at `degrees`.
Shape Ray(float radius, float degrees, float widthDegrees, float innerRadius = 0) {
  // The tip sits at `innerRadius` and the wide end at `radius`, so a ray broadens outwards; an
  // inner radius of 0 puts the tip on the centre.
  return Polygon({Around(innerRadius, degrees), Around(radius, degrees - widthDegrees / 2),
                  Around(radius, degrees + widthDegrees / 2)});
}

void Twinkle(Canvas& canvas, Point at, float radius, float opacity) {
  const Shape star = Star(at, radius, radius * 0.22f, 4);
  canvas.Shadow(star, {}, radius * 0.25f, Rgb(255, 240, 180, 0.8f * opacity));
  canvas.Fill(star, engine::Color::White(), opacity);
}

}  // namespace

engine::ImageData CollisionPuff(int pixels, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  for (int i = 0; i < 7; ++i) {
    const float angle = i * 360.0f / 7 + 10;
    // The radii run 8, 11, 14, 8, 11, 14, 8, which keeps the ring uneven; the largest puff reaches
    // 30 + 14 = 44 units, inside the cell's half width of 50.
    const float radius = 8.0f + 3.0f * static_cast<float>(i % 3);
    const Shape puff = Circle(Around(30, angle), radius);
    canvas.Shadow(puff, {}, 3, Rgb(255, 255, 255, 0.6f));
    canvas.Fill(puff, RadialGradient(Around(30, angle), radius, Rgb(255, 255, 255, 0.95f),
                                     Rgb(235, 238, 245, 0.75f)));
  }
  Twinkle(canvas, Around(44, 60), 7, 1);
  Twinkle(canvas, Around(42, 200), 5, 0.9f);
  Twinkle(canvas, Around(40, 320), 6, 0.9f);
  return canvas.ToImage(std::move(name));
}

engine::ImageData Sparkle(int pixels, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  canvas.Fill(Circle(kCentre, 40),
              RadialGradient(kCentre, 40, Rgb(255, 250, 220, 0.5f), Rgb(255, 250, 220, 0)));
  Twinkle(canvas, kCentre, 44, 1);
  return canvas.ToImage(std::move(name));
}

engine::ImageData TeleportSwirl(int pixels, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  canvas.Fill(Circle(kCentre, 46),
              RadialGradient(kCentre, 46, Rgb(140, 110, 255, 0.35f), Rgb(90, 200, 255, 0)));
  for (int arm = 0; arm < 4; ++arm) {
    for (int step = 0; step < 3; ++step) {
      // Each arm winds inwards: later pieces sit closer to the centre and are thinner.
      const float radius = 40.0f - step * 10.0f;
      // Each step starts 40 degrees further round as the radius drops 40, 30, 20 and the width
      // 5.5, 4.3, 3.1; arm 1 starts its pieces at 90, 130 and 170 degrees.
      const float from = arm * 90.0f + step * 40.0f;
      const Shape piece = Arc(kCentre, radius, from, 70, 5.5f - step * 1.2f);
      const engine::Color colour = step % 2 == 0 ? Rgb(120, 230, 255) : Rgb(190, 160, 255);
      canvas.Shadow(piece, {}, 2.5f, WithAlpha(colour, 0.7f));
      canvas.Fill(piece, colour);
    }
  }
  canvas.Shadow(Circle(kCentre, 5), {}, 3, engine::Color::White());
  return canvas.ToImage(std::move(name));
}

engine::ImageData PowerUpBurst(int pixels, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  // One gradient serves all the rays and has faded out at 50, where they end, so their straight
  // outer ends do not show.
  const Paint fade = RadialGradient(kCentre, 50, Rgb(255, 255, 240, 1), Rgb(255, 210, 90, 0));
  for (int i = 0; i < 12; ++i) {
    // Rays 9 and 5 degrees wide alternate, with tips at radius 14, the edge of the central glow
    // painted last.
    canvas.Fill(Ray(50, i * 30.0f, i % 2 == 0 ? 9 : 5, 14), fade);
  }
  canvas.Shadow(Ring(kCentre, 22, 4), {}, 3, Rgb(255, 220, 120, 0.9f));
  canvas.Fill(Ring(kCentre, 22, 3.5f), Rgb(255, 250, 230));
  canvas.Fill(Circle(kCentre, 14),
              RadialGradient(kCentre, 14, Rgb(255, 255, 255, 0.95f), Rgb(255, 230, 150, 0)));
  return canvas.ToImage(std::move(name));
}

engine::ImageData GlowRays(int pixels, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  const Paint fade = RadialGradient(kCentre, 50, Rgb(255, 236, 160, 0.75f), Rgb(255, 200, 90, 0));
  for (int i = 0; i < 16; ++i) {
    // A length of 72 passes the cell's corners, about 70.7 from the centre, so the rays' ends fall
    // outside the picture. At 22.5 degrees apart and 11 wide, rays and gaps are nearly equal.
    canvas.Fill(Ray(72, i * 22.5f, 11), fade);
  }
  canvas.Fill(Circle(kCentre, 30),
              RadialGradient(kCentre, 30, Rgb(255, 250, 225, 0.9f), Rgb(255, 230, 150, 0)));
  return canvas.ToImage(std::move(name));
}

engine::ImageData SoftGlow(int pixels, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  // Both stops are white and only the alpha falls, so a tint colours the glow evenly; it reaches
  // zero just where the circle touches the cell's sides.
  canvas.Fill(Circle(kCentre, 50),
              RadialGradient(kCentre, 50, Rgb(255, 255, 255, 1), Rgb(255, 255, 255, 0)));
  return canvas.ToImage(std::move(name));
}

engine::ImageData WhiteSquare(int pixels, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  // The square passes each side by one unit, so its blended edge lies off the canvas and the
  // border pixels stay fully opaque.
  canvas.Fill(RoundedRect({-1, -1, 101, 101}, 0), engine::Color::White());
  return canvas.ToImage(std::move(name));
}

}  // namespace glisse::art
