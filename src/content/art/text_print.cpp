/*
 * Turns a glyph picture's alpha into a mask, places it so that its ink is centred, and paints it
 * in the style's colours. FindInk measures the visible part, and PrintText pads the mask so that a
 * blurred copy can spread before the sharp text goes on top.
 */
#include "content/art/text_print.h"

#include <algorithm>
#include <cmath>

namespace glisse::art {

namespace {

float InkAt(const engine::ImageData& glyph, int x, int y) {
  return glyph.rgba[(static_cast<std::size_t>(y) * glyph.width + x) * 4 + 3] / 255.0f;
}

}  // namespace

InkBox FindInk(const engine::ImageData& glyph) {
  // Starts inside out, so a picture without ink returns a box that reports Empty.
  InkBox box{glyph.width, glyph.height, 0, 0};
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      if (InkAt(glyph, x, y) <= 0) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box;
}

void PrintText(Canvas& canvas, const engine::ImageData& glyph, Point centre, const TextStyle& style,
               const InkBox* rows) {
  const InkBox ink = FindInk(glyph);
  if (ink.Empty()) return;
  const InkBox& vertical = rows && !rows->Empty() ? *rows : ink;
  const float scale = canvas.PixelsPerUnit();
  // Blur spreads ink by three box radii, and three sigmas rounded up covers that.
  const int margin = static_cast<int>(std::ceil(style.shadowBlur * scale * 3));

  Mask mask;
  mask.width = glyph.width + 2 * margin;
  mask.height = glyph.height + 2 * margin;
  // With the centre at pixel 100, ink from 10 to 30 and margin 6, left is 100 - 20 - 6 = 74.
  mask.left =
      static_cast<int>(std::lround(centre.x * scale - (ink.left + ink.right) / 2.0f)) - margin;
  mask.top =
      static_cast<int>(std::lround(centre.y * scale - (vertical.top + vertical.bottom) / 2.0f)) -
      margin;
  mask.coverage.assign(static_cast<std::size_t>(mask.width) * mask.height, 0.0f);
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      mask.coverage[static_cast<std::size_t>(y + margin) * mask.width + x + margin] =
          InkAt(glyph, x, y);
    }
  }
  if (style.shadow.a > 0) {
    // Blur works in place, so the shadow needs its own copy to keep the text sharp.
    Mask shadow = mask;
    Blur(shadow, style.shadowBlur * scale);
    canvas.Paint(shadow, shadow.left + static_cast<int>(std::lround(style.shadowOffset.x * scale)),
                 shadow.top + static_cast<int>(std::lround(style.shadowOffset.y * scale)),
                 Solid(style.shadow));
  }
  canvas.Paint(mask, mask.left, mask.top, Solid(style.ink));
}

}  // namespace glisse::art
