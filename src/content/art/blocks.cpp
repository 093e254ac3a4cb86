#include "content/art/blocks.h"

#include <cmath>

namespace glisse::art {

namespace {

// Blocks are designed 128 units wide.
constexpr float kDesign = 128;
constexpr Point kFaceCentre{64, 60};

struct BlockColours {
  engine::Color rimTop, rimBottom, faceTop, faceBottom;
};

const Shape& Body() {
  static const Shape body = RoundedRect({8, 6, 120, 121}, 24);
  return body;
}

const Shape& Face() {
  static const Shape face = RoundedRect({15, 11, 113, 110}, 18);
  return face;
}

Canvas PaintBlock(int pixels, const BlockColours& colours) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  canvas.Shadow(Body(), {0, 3}, 3.5f, Rgb(40, 24, 10, 0.45f));
  canvas.Fill(Body(), LinearGradient({0, 6}, colours.rimTop, {0, 121}, colours.rimBottom));
  canvas.Fill(Face(), LinearGradient({0, 11}, colours.faceTop, {0, 110}, colours.faceBottom));
  // A soft sheen on the upper face and a thin dark line where the face meets the bevel.
  canvas.Fill(Intersect(Face(), Ellipse({64, 14}, 58, 26)), engine::Color::White(), 0.28f);
  canvas.Fill(Outline(Face(), 1.6f), Rgb(90, 55, 25), 0.22f);
  // A light edge along the top of the bevel.
  canvas.Fill(Intersect(Outline(Body(), 2.0f), RoundedRect({8, 6, 120, 40}, 12)),
              engine::Color::White(), 0.35f);
  return canvas;
}

}  // namespace

int LetterGlyphHeight(int pixels) {
  return static_cast<int>(std::lround(pixels * 0.74f));
}

Canvas PaintLetterBlock(int pixels) {
  return PaintBlock(
      pixels, {Rgb(222, 168, 100), Rgb(176, 116, 60), Rgb(255, 248, 228), Rgb(247, 226, 182)});
}

engine::ImageData PrintLetter(Canvas block, const engine::ImageData& glyph, const InkBox& rows,
                              std::string name) {
  TextStyle style;
  style.ink = Rgb(74, 46, 28);
  // A pale line under the letter makes it look pressed into the wood.
  style.shadow = Rgb(255, 255, 255, 0.75f);
  style.shadowOffset = {0, 1.6f};
  style.shadowBlur = 0.6f;
  PrintText(block, glyph, kFaceCentre, style, &rows);
  return block.ToImage(std::move(name));
}

engine::ImageData BlankBlock(int pixels, std::string name) {
  Canvas canvas = PaintBlock(
      pixels, {Rgb(176, 168, 156), Rgb(132, 124, 114), Rgb(232, 228, 220), Rgb(210, 204, 192)});
  // Fine diagonal hatching tells a blank block from a letter at a glance.
  constexpr float kPeriod = 12;
  const Shape hatch{Face().bounds, [](Point p) {
                      const float phase = std::fmod(p.x + p.y + 1000 * kPeriod, kPeriod);
                      return (std::abs(phase - kPeriod / 2) - 1.6f) * 0.7071f;
                    }};
  canvas.Fill(Intersect(Inflated(Face(), -5), hatch), Rgb(120, 112, 100), 0.22f);
  canvas.Fill(Circle(kFaceCentre, 9), Rgb(150, 142, 130), 0.35f);
  return canvas.ToImage(std::move(name));
}

}  // namespace glisse::art
