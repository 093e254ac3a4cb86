/*
 * Converts between screen pixels and world units and tests points against boxes. The camera's
 * scale and both point conversions read the engine's current screen size at each call, so results
 * follow a resized view. Only the camera object's position counts, not its rotation or scale.
 */
#include "engine/world.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/object.h"

namespace engine {

Vec2 Sprite::WorldSize() const {
  const Sprite& painted = Painted();
  if (!painted.image) return {};
  return {painted.image->width / painted.pixelsPerUnit,
          painted.image->height / painted.pixelsPerUnit};
}

float Camera::aspect() const {
  const Vec2 screen = GetEngine().ScreenSize();
  return screen.x / screen.y;
}

float Camera::PixelsPerUnit() const {
  // orthographicSize is half the height: 960 pixels at size 5 give 960 / 10 = 96 pixels per unit.
  return GetEngine().ScreenSize().y / (2 * orthographicSize);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec2 half = GetEngine().ScreenSize() * 0.5f;
  const float unitsPerPixel = 1 / PixelsPerUnit();
  const Vec3 centre = GetObject().WorldPosition();
  // On a screen 540 wide at 96 pixels per unit, x = 366 is 96 pixels right of the middle, so one
  // unit right of the camera.
  return {centre.x + (screen.x - half.x) * unitsPerPixel,
          centre.y + (screen.y - half.y) * unitsPerPixel, centre.z + screen.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec2 half = GetEngine().ScreenSize() * 0.5f;
  const float pixelsPerUnit = PixelsPerUnit();
  const Vec3 centre = GetObject().WorldPosition();
  return {half.x + (world.x - centre.x) * pixelsPerUnit,
          half.y + (world.y - centre.y) * pixelsPerUnit};
}

bool BoxCollider2D::Contains(Vec3 worldPoint) const {
  const Object& object = GetObject();
  // A box squashed flat along an axis covers no area (and cannot be mapped back into).
  const Vec3 scale = object.WorldScale();
  if (scale.x == 0 || scale.y == 0) return false;
  const Vec3 local = object.WorldToLocal(worldPoint);
  // Points exactly on an edge count as inside.
  return std::abs(local.x - offset.x) <= size.x / 2 && std::abs(local.y - offset.y) <= size.y / 2;
}

}  // namespace engine
