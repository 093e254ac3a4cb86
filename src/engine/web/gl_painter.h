// Draws pictures as textured, tinted, turned quads with WebGL (OpenGL ES 2), batched by
// picture: one draw call for each run of quads that share a texture.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/render.h"

namespace engine {

class GlPainter {
 public:
  // Needs the canvas's WebGL context to be current.
  GlPainter();
  ~GlPainter();
  GlPainter(const GlPainter&) = delete;
  GlPainter& operator=(const GlPainter&) = delete;

  // Starts a frame on an output of this many pixels: clears it to `bars`, then the view's
  // rectangle (x, y from the top-left, in output pixels) to `background`; later quads are
  // clipped to that rectangle.
  void Begin(int outputWidth, int outputHeight, const int view[4], Color bars, Color background);
  // A quad with its four corners in output pixels (y down), in the order top-left,
  // top-right, bottom-right, bottom-left of the picture.
  void Quad(const std::shared_ptr<const ImageData>& image, const Vec2 corners[4], Color tint);
  // A plain coloured quad.
  void Fill(const Vec2 corners[4], Color color);
  void End();
  // Drops textures of pictures that are gone or were not drawn for `unusedFrames` frames.
  void EvictUnused(std::uint64_t unusedFrames);
  // The context was lost, and every GL object with it: this painter forgets them, so that
  // it deletes none of them when it goes (they do not belong to the context given back).
  void ForgetLostContext();

 private:
  struct Texture {
    std::weak_ptr<const ImageData> image;
    unsigned id = 0;
    std::uint64_t lastUsed = 0;
  };
  unsigned TextureFor(const std::shared_ptr<const ImageData>& image);
  void Push(unsigned texture, const Vec2 corners[4], Color tint);
  void Flush();

  unsigned program_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  unsigned white_ = 0;
  int outputUniform_ = -1;
  std::map<const ImageData*, Texture> textures_;
  std::vector<float> vertices_;
  unsigned batchTexture_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
