// World-space components: the camera, sprites, text meshes and box colliders.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render.h"

namespace engine {

// An orthographic camera looking along +z. Its object's position is the view centre.
class Camera : public Component {
 public:
  float orthographicSize = 5;  // half the visible height, world units
  bool isMain = true;
  Color backgroundColor = Color::Black();

  float aspect() const;  // visible width / visible height = screen width / height
  // screen.z is the distance in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  float PixelsPerUnit() const;
};

class SpriteRenderer : public Component {
 public:
  Sprite sprite;
  Color color = Color::White();
  int sortingOrder = 0;  // higher draws later (on top); ties keep hierarchy order
};

// Text drawn in the world, centred on its object.
class TextMesh : public Component {
 public:
  std::string text;
  Color color = Color::White();
  float characterSize = 0.5f;  // line height in world units at scale 1
  bool bold = true;
  int sortingOrder = 1;
};

// A pointer target in the world: an axis-aligned box in its object's local space.
class BoxCollider2D : public Component {
 public:
  Vec2 size{1, 1};
  Vec2 offset{};
  bool Contains(Vec3 worldPoint) const;
};

}  // namespace engine
