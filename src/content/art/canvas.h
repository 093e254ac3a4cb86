// A picture being painted: premultiplied float colour per pixel, painted with shapes in
// design units (the canvas maps them to pixels), and turned into an engine picture.
#pragma once

#include <string>
#include <vector>

#include "content/art/mask.h"
#include "content/art/paint.h"
#include "content/art/shape.h"
#include "engine/render.h"

namespace glisse::art {

class Canvas {
 public:
  // `pixelsPerUnit` maps design units to pixels (a 128-unit design on 256 pixels: 2).
  Canvas(int width, int height, float pixelsPerUnit);

  int Width() const { return width_; }
  int Height() const { return height_; }
  float PixelsPerUnit() const { return scale_; }

  void Fill(const Shape& shape, const Paint& paint, float opacity = 1);
  void Fill(const Shape& shape, engine::Color colour, float opacity = 1);
  // A blurred copy of `shape` moved by `offset` (a shadow or, in a light colour, a glow).
  void Shadow(const Shape& shape, Point offset, float blur, engine::Color colour);
  // Paints `paint` where `mask` covers, the mask's pixel (0, 0) at pixel (left, top).
  void Paint(const Mask& mask, int left, int top, const art::Paint& paint, float opacity = 1);
  // Coverage of `shape` on this canvas's pixel grid, `margin` pixels wider all round.
  Mask Cover(const Shape& shape, int margin = 0) const;

  Point ToDesign(float pixelX, float pixelY) const { return {pixelX / scale_, pixelY / scale_}; }

  engine::ImageData ToImage(std::string name) const;

 private:
  int width_, height_;
  float scale_;
  std::vector<float> pixels_;  // premultiplied r, g, b, a
};

// A canvas of the given pixel size on which the picture is designed `designWidth` units wide.
inline Canvas DesignCanvas(int pixelWidth, int pixelHeight, float designWidth) {
  return Canvas(pixelWidth, pixelHeight, static_cast<float>(pixelWidth) / designWidth);
}

}  // namespace glisse::art
