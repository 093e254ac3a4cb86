// Printing text pictures (white glyphs on transparent, as the platform draws them) onto a
// canvas: tinted, centred on their ink, with an optional soft shadow or highlight.
#pragma once

#include "content/art/canvas.h"
#include "engine/render.h"

namespace glisse::art {

// The pixel rows and columns of a glyph picture that hold any ink.
struct InkBox {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool Empty() const { return right <= left || bottom <= top; }
};
InkBox FindInk(const engine::ImageData& glyph);

struct TextStyle {
  engine::Color ink = engine::Color::Black();
  engine::Color shadow = engine::Color::Clear();  // transparent: no shadow
  Point shadowOffset{};                           // design units
  float shadowBlur = 0;                           // design units
};

// Prints `glyph` with its ink centred on `centre`. When `rows` is given, its top and bottom
// centre the text vertically instead of the glyph's own ink, so letters of one height share
// a baseline whatever their accents.
void PrintText(Canvas& canvas, const engine::ImageData& glyph, Point centre, const TextStyle& style,
               const InkBox* rows = nullptr);

}  // namespace glisse::art
