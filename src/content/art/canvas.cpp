/*
 * Turns shapes into pixels: a shape's distance function becomes a coverage mask, the mask is
 * blended in a paint over float pixels, and the result is read out as 8-bit RGBA. Fill and Shadow
 * both go through Cover and Paint, Shadow with a blur in between. Each call lands on top of what
 * was painted before, so callers work from back to front. Cover and ToImage leave the canvas
 * unchanged, so painting can go on after either.
 */
#include "content/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace glisse::art {

Canvas::Canvas(int width, int height, float pixelsPerUnit)
    : width_(width),
      height_(height),
      scale_(pixelsPerUnit),
      pixels_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

Mask Canvas::Cover(const Shape& shape, int margin) const {
  Mask mask;
  const Bounds& b = shape.bounds;
  // The margin also reaches past the canvas, so a blur sees what lies just outside it.
  mask.left = std::max(-margin, static_cast<int>(std::floor(b.left * scale_)) - 1 - margin);
  mask.top = std::max(-margin, static_cast<int>(std::floor(b.top * scale_)) - 1 - margin);
  const int right =
      std::min(width_ + margin, static_cast<int>(std::ceil(b.right * scale_)) + 1 + margin);
  const int bottom =
      std::min(height_ + margin, static_cast<int>(std::ceil(b.bottom * scale_)) + 1 + margin);
  // For a shape wholly outside the widened canvas, right can come out below mask.left; the clamp
  // makes that an empty mask instead of a negative size.
  mask.width = std::max(0, right - mask.left);
  mask.height = std::max(0, bottom - mask.top);
  mask.coverage.assign(static_cast<std::size_t>(mask.width) * mask.height, 0.0f);
  // Distances are never larger than the true distance to the edge, so a tile whose centre
  // lies further from the edge than its half diagonal is wholly inside or outside.
  constexpr int kTile = 8;
  // Half the diagonal of an 8-pixel tile is about 5.66; the extra half pixel allows for the
  // blended edge, so a tile takes the shortcut only beyond about 6.16 pixels.
  constexpr float kReach = kTile * 0.7072f + 0.5f;
  for (int ty = 0; ty < mask.height; ty += kTile) {
    for (int tx = 0; tx < mask.width; tx += kTile) {
      const int right = std::min(tx + kTile, mask.width),
                bottom = std::min(ty + kTile, mask.height);
      const float centre =
          shape.distance(ToDesign(mask.left + tx + kTile / 2.0f, mask.top + ty + kTile / 2.0f)) *
          scale_;
      if (std::abs(centre) > kReach) {
        if (centre < 0) {
          for (int y = ty; y < bottom; ++y) {
            std::fill_n(&mask.coverage[static_cast<std::size_t>(y) * mask.width + tx], right - tx,
                        1.0f);
          }
        }
        continue;
      }
      for (int y = ty; y < bottom; ++y) {
        for (int x = tx; x < right; ++x) {
          const Point p = ToDesign(mask.left + x + 0.5f, mask.top + y + 0.5f);
          // Half a pixel either side of the edge is blended: analytic anti-aliasing.
          const float d = shape.distance(p) * scale_;
          mask.coverage[static_cast<std::size_t>(y) * mask.width + x] =
              std::clamp(0.5f - d, 0.0f, 1.0f);
        }
      }
    }
  }
  return mask;
}

void Canvas::Paint(const Mask& mask, int left, int top, const art::Paint& paint, float opacity) {
  const int x0 = std::max(0, left), x1 = std::min(width_, left + mask.width);
  const int y0 = std::max(0, top), y1 = std::min(height_, top + mask.height);
  const float unitsPerPixel = 1.0f / scale_;
  for (int y = y0; y < y1; ++y) {
    const float* cover =
        &mask.coverage[static_cast<std::size_t>(y - top) * mask.width + (x0 - left)];
    float* px = &pixels_[(static_cast<std::size_t>(y) * width_ + x0) * 4];
    const float designY = (y + 0.5f) * unitsPerPixel;
    for (int x = x0; x < x1; ++x, ++cover, px += 4) {
      if (*cover <= 0) continue;
      // The paint is sampled at the canvas pixel, not the mask pixel, so a gradient stays in place
      // wherever the mask is put.
      const engine::Color c = paint.At({(x + 0.5f) * unitsPerPixel, designY});
      const float a = std::min(c.a * *cover * opacity, 1.0f);
      // Source-over on premultiplied values: white at a = 0.5 on an empty pixel stores 0.5 in all
      // four channels, and ToImage divides the colour back to 1.
      px[0] = c.r * a + px[0] * (1 - a);
      px[1] = c.g * a + px[1] * (1 - a);
      px[2] = c.b * a + px[2] * (1 - a);
      px[3] = a + px[3] * (1 - a);
    }
  }
}

void Canvas::Fill(const Shape& shape, const art::Paint& paint, float opacity) {
  const Mask mask = Cover(shape);
  Paint(mask, mask.left, mask.top, paint, opacity);
}

void Canvas::Fill(const Shape& shape, engine::Color colour, float opacity) {
  Fill(shape, Solid(colour), opacity);
}

void Canvas::Shadow(const Shape& shape, Point offset, float blur, engine::Color colour) {
  const float sigma = blur * scale_;
  // The margin gives the blur room to spread past the shape: at 2 pixels per unit a blur of 3.5
  // makes sigma 7 and a margin of 21 pixels.
  Mask mask = Cover(shape, static_cast<int>(std::ceil(sigma * 3)));
  Blur(mask, sigma);
  // The offset is rounded to whole pixels, so the blurred mask can be shifted without resampling.
  Paint(mask, mask.left + static_cast<int>(std::lround(offset.x * scale_)),
        mask.top + static_cast<int>(std::lround(offset.y * scale_)), Solid(colour));
}

engine::ImageData Canvas::ToImage(std::string name) const {
  engine::ImageData image;
  image.name = std::move(name);
  image.width = width_;
  image.height = height_;
  image.rgba.resize(pixels_.size());
  auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    const float a = pixels_[i + 3];
    // A fully transparent pixel has no colour to recover; it becomes transparent black rather than
    // a division by zero.
    const float unpremultiply = a > 0 ? 1.0f / a : 0.0f;
    image.rgba[i] = byte(pixels_[i] * unpremultiply);
    image.rgba[i + 1] = byte(pixels_[i + 1] * unpremultiply);
    image.rgba[i + 2] = byte(pixels_[i + 2] * unpremultiply);
    image.rgba[i + 3] = byte(a);
  }
  return image;
}

}  // namespace glisse::art
