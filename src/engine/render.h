// What a frame draws, in screen pixels, as a flat list the backend paints in order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

// An RGBA picture (8 bits per channel, rows from the top, not premultiplied).
struct ImageData {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class SpritePainting;

// A picture placed in the world or in the UI. In the world it is width/pixelsPerUnit by
// height/pixelsPerUnit units, centred on its object. A sprite may stand for a picture not
// painted yet (`painting` set, `image` null): it is painted, whole, when first drawn.
struct Sprite {
  std::shared_ptr<const ImageData> image;
  float pixelsPerUnit = 100;
  std::shared_ptr<SpritePainting> painting = nullptr;
  explicit operator bool() const { return image != nullptr || painting != nullptr; }
  // Two sprites of one painting are the same picture, painted yet or not.
  friend bool operator==(const Sprite& a, const Sprite& b) {
    if (a.painting || b.painting) return a.painting == b.painting;
    return a.image == b.image;
  }
  // The sprite with its picture, painted now when it was not yet (on the main thread).
  const Sprite& Painted() const;
  // Whether Painted() would return without painting or waiting.
  bool Ready() const;
  Vec2 WorldSize() const;
};

// A picture painted the first time it is needed, then kept.
class SpritePainting {
 public:
  // `ready`, when given, says whether `paint` would return without waiting (painted ahead).
  explicit SpritePainting(std::function<Sprite()> paint, std::function<bool()> ready = nullptr)
      : paint_(std::move(paint)), ready_(std::move(ready)) {}
  bool IsPainted() const { return !paint_; }
  // Painted, or to be had at once (painted ahead meanwhile).
  bool Ready() const { return !paint_ || (ready_ && ready_()); }
  const Sprite& Painted() {
    if (paint_) {
      painted_ = paint_();
      painted_.painting = nullptr;  // a painting does not hold itself
      paint_ = nullptr;             // painted once; the way to paint it and what it held go
      ready_ = nullptr;
    }
    return painted_;
  }

 private:
  std::function<Sprite()> paint_;
  std::function<bool()> ready_;
  Sprite painted_;
};

inline const Sprite& Sprite::Painted() const {
  return painting ? painting->Painted() : *this;
}

inline bool Sprite::Ready() const {
  return !painting || painting->Ready();
}

enum class TextAlign { kLeft, kCenter, kRight };

struct DrawCommand {
  enum class Kind { kSprite, kText, kRect };
  Kind kind = Kind::kSprite;
  std::shared_ptr<const ImageData> image;  // kSprite
  Vec2 center{};                           // screen pixels, origin bottom-left
  Vec2 size{};                             // before rotation
  float rotation = 0;                      // degrees, counter-clockwise
  Color color = Color::White();            // multiplies the picture; alpha includes groups
  std::string text;                        // kText, UTF-8
  float fontSize = 0;                      // kText: pixels; shrunk by the backend to fit size
  TextAlign align = TextAlign::kCenter;
  bool bold = false;
  bool wrap = false;       // kText: wrap words inside size.x
  std::string objectName;  // the object that drew it, for tests and debugging
};

using DrawList = std::vector<DrawCommand>;

}  // namespace engine
