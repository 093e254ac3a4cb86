/*
 * Paints the buttons, panels, toasts and backgrounds of the interface. Each function opens a
 * canvas, layers fills from back to front and returns the result as a named image. Controls and
 * panels use one design unit per pixel and take margins, radii and shadows as fractions of their
 * size, so they keep their look at other sizes. Both kinds of button share RaisedControl, which
 * needs the full outline and the face as separate shapes.
 */
#include "content/art/ui_art.h"

#include <algorithm>
#include <array>

#include "content/art/canvas.h"

namespace glisse::art {

namespace {

// The face of a raised control: `shape` is its full outline (lip included), `face` the part
// above the lip.
void RaisedControl(Canvas& canvas, const Shape& shape, const Shape& face, float height, Tone tone) {
  const engine::Color colour = ToneColour(tone);
  const Bounds& b = face.bounds;
  canvas.Shadow(shape, {0, height * 0.03f}, height * 0.03f, Rgb(20, 24, 40, 0.35f));
  // The darker body stays visible where the face does not cover it, which forms the lip.
  canvas.Fill(shape, Lighter(colour, -0.28f));
  canvas.Fill(face, LinearGradient({0, b.top}, Lighter(colour, 0.22f), {0, b.bottom}, colour));
  // The gloss is the face shrunk and shifted up, then clipped to the face. For a button 100 high
  // the face spans y 6 to 86; shrinking gives 12 to 80, shifting gives -16 to 52, and clipping
  // leaves 6 to 52.
  canvas.Fill(Intersect(face, Moved(Inflated(face, -height * 0.06f), {0, -height * 0.28f})),
              engine::Color::White(), 0.18f);
}

}  // namespace

engine::Color ToneColour(Tone tone) {
  switch (tone) {
    case Tone::kBlue:
      return Rgb(72, 142, 226);
    case Tone::kGreen:
      return Rgb(80, 186, 116);
    case Tone::kOrange:
      return Rgb(255, 160, 60);
    case Tone::kRed:
      return Rgb(234, 92, 92);
    case Tone::kPurple:
      return Rgb(146, 108, 220);
    case Tone::kGrey:
      return Rgb(156, 162, 176);
  }
  return engine::Color::White();
}

engine::ImageData ButtonArt(int width, int height, Tone tone, std::string name) {
  Canvas canvas = DesignCanvas(width, height, static_cast<float>(width));
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // All three follow the height, so a wider button gets a longer middle and the same ends. At
  // height 100 they are 6, 8 and 30.
  const float margin = h * 0.06f, lip = h * 0.08f, radius = h * 0.3f;
  const Bounds box{margin, margin, w - margin, h - margin};
  RaisedControl(canvas, RoundedRect(box, radius),
                RoundedRect({box.left, box.top, box.right, box.bottom - lip}, radius), h, tone);
  return canvas.ToImage(std::move(name));
}

engine::ImageData RoundButtonArt(int pixels, Tone tone, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, static_cast<float>(pixels));
  const float d = static_cast<float>(pixels);
  const float radius = d * 0.44f, lip = d * 0.06f;
  // Two equal circles, one lip apart: at 100 pixels the body spans y 9 to 97 and the face 3 to 91,
  // leaving a crescent 6 deep at the bottom.
  RaisedControl(canvas, Circle({d / 2, d / 2 + lip / 2}, radius),
                Circle({d / 2, d / 2 - lip / 2}, radius), d, tone);
  return canvas.ToImage(std::move(name));
}

engine::ImageData PanelArt(int width, int height, std::string name) {
  Canvas canvas = DesignCanvas(width, height, static_cast<float>(width));
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Sizes follow the shorter side, so tall and wide panels get matching borders.
  const float unit = std::min(w, h);
  const float margin = unit * 0.04f;
  // The larger bottom margin leaves room for the shadow, which is shifted down.
  const Shape panel = RoundedRect({margin, margin, w - margin, h - margin * 1.4f}, unit * 0.07f);
  canvas.Shadow(panel, {0, unit * 0.012f}, unit * 0.015f, Rgb(20, 24, 40, 0.4f));
  canvas.Fill(panel, LinearGradient({0, 0}, Rgb(255, 253, 248), {0, h}, Rgb(244, 238, 228)));
  // A thin line just inside the edge: with a shorter side of 100 it runs from 0.9 to 1.5 units
  // deep.
  canvas.Fill(Outline(Inflated(panel, -unit * 0.012f), unit * 0.006f), Rgb(226, 214, 196));
  return canvas.ToImage(std::move(name));
}

engine::ImageData ToastArt(int width, int height, std::string name) {
  Canvas canvas = DesignCanvas(width, height, static_cast<float>(width));
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // The pill is 0.84 of the height, so a radius of 0.42 makes its ends half circles.
  const Shape pill = RoundedRect({h * 0.08f, h * 0.08f, w - h * 0.08f, h * 0.92f}, h * 0.42f);
  canvas.Shadow(pill, {}, h * 0.04f, Rgb(0, 0, 0, 0.3f));
  canvas.Fill(pill, Rgb(24, 28, 42, 0.82f));
  return canvas.ToImage(std::move(name));
}

engine::ImageData StageBackground(int stage, int width, int height, std::string name) {
  struct Palette {
    engine::Color top, bottom, light;
  };
  // Morning sky, lavender dusk, deep sea, warm evening.
  static const std::array<Palette, kStageBackgrounds> kPalettes{{
      {Rgb(150, 206, 240), Rgb(196, 236, 214), Rgb(255, 255, 255)},
      {Rgb(186, 164, 232), Rgb(250, 206, 196), Rgb(255, 244, 250)},
      {Rgb(70, 150, 186), Rgb(40, 84, 140), Rgb(200, 240, 255)},
      {Rgb(252, 196, 150), Rgb(226, 130, 150), Rgb(255, 240, 220)},
  }};
  // Stages outside the range use the first or last palette.
  const Palette& palette = kPalettes[std::clamp(stage, 0, kStageBackgrounds - 1)];
  // Designed 90 units wide, 160 tall.
  Canvas canvas = DesignCanvas(width, height, 90);
  // The canvas height in design units: 1080 by 1920 pixels gives 160. The width must not be zero.
  const float tall = 90.0f * height / width;
  // Reaches one unit past each side so that the soft edge of the shape falls outside the picture.
  canvas.Fill(RoundedRect({-1, -1, 91, tall + 1}, 0),
              LinearGradient({0, 0}, palette.top, {0, tall}, palette.bottom));
  struct Light {
    Point centre;
    float radius, alpha;
  };
  static const std::array<Light, 6> kLights{{{{14, 22}, 20, 0.20f},
                                             {{76, 44}, 28, 0.14f},
                                             {{30, 88}, 16, 0.12f},
                                             {{70, 116}, 24, 0.14f},
                                             {{10, 146}, 22, 0.12f},
                                             {{58, 70}, 10, 0.10f}}};
  for (const Light& light : kLights) {
    // Spreads the lights over the real height while their radii stay put, so they remain round: at
    // 180 tall, y 88 moves to 99.
    const Point at{light.centre.x, light.centre.y * tall / 160};
    // The glow fades to zero alpha at the circle's own radius, so no rim shows.
    canvas.Fill(Circle(at, light.radius),
                RadialGradient(at, light.radius, WithAlpha(palette.light, light.alpha),
                               WithAlpha(palette.light, 0)));
  }
  return canvas.ToImage(std::move(name));
}

}  // namespace glisse::art
