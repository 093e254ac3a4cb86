// What a frame draws, in screen pixels, as a flat list the backend paints in order.
#pragma once

#include <cstdint>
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

// A picture placed in the world or in the UI. In the world it is width/pixelsPerUnit by
// height/pixelsPerUnit units, centred on its object.
struct Sprite {
  std::shared_ptr<const ImageData> image;
  float pixelsPerUnit = 100;
  explicit operator bool() const { return image != nullptr; }
  friend bool operator==(const Sprite& a, const Sprite& b) { return a.image == b.image; }
  Vec2 WorldSize() const;
};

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
  bool wrap = false;                       // kText: wrap words inside size.x
  std::string objectName;                  // the object that drew it, for tests and debugging
};

using DrawList = std::vector<DrawCommand>;

}  // namespace engine
