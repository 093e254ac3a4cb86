#include "content/art/board_art.h"

#include "content/art/canvas.h"

namespace glisse::art {

namespace {

// Cells are designed 100 units wide.
constexpr float kDesign = 100;
constexpr float kWallWidth = 13;
constexpr Point kCentre{50, 50};
const engine::Color kWallColour = Rgb(88, 98, 124);
const engine::Color kWallLip = Rgb(122, 134, 162);

Canvas PaintFloor(int pixels) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  canvas.Fill(RoundedRect({0, 0, 100, 100}, 0), Rgb(234, 234, 236));
  // A light cushion in the middle, fading softly towards the cell's sides.
  canvas.Shadow(RoundedRect({7, 7, 93, 93}, 12), {}, 4, Rgb(253, 253, 252));
  return canvas;
}

}  // namespace

engine::ImageData FloorTile(int pixels, std::string name) {
  return PaintFloor(pixels).ToImage(std::move(name));
}

engine::ImageData WallPiece(int pixels, WallEdges edges, std::string name) {
  Canvas canvas = PaintFloor(pixels);
  // The open floor: inset from each walled side and running far past the open ones, so
  // its rounded corners only show where two walls meet.
  constexpr float kFar = 60;
  const Shape floor = RoundedRect({edges.left ? kWallWidth : -kFar, edges.top ? kWallWidth : -kFar,
                                   edges.right ? kDesign - kWallWidth : kDesign + kFar,
                                   edges.bottom ? kDesign - kWallWidth : kDesign + kFar},
                                  14);
  // The wall reaches past the cell too, so its blurred shadow does not fade at the sides
  // where it meets the next cell's wall.
  const Shape wall =
      Subtract(RoundedRect({-kFar, -kFar, kDesign + kFar, kDesign + kFar}, 0), floor);
  canvas.Shadow(wall, {}, 4.5f, Rgb(30, 34, 50, 0.45f));
  canvas.Fill(wall, kWallColour);
  canvas.Fill(Intersect(Outline(floor, 5), wall), kWallLip);
  return canvas.ToImage(std::move(name));
}

engine::ImageData CorridorPiece(int pixels, std::string name) {
  Canvas canvas = PaintFloor(pixels);
  constexpr float kFar = 60;
  const Shape frame = Subtract(RoundedRect({-kFar, -kFar, kDesign + kFar, kDesign + kFar}, 0),
                               RoundedRect({3, 3, kDesign - 3, kDesign - 3}, 8));
  canvas.Shadow(frame, {}, 4.5f, Rgb(30, 34, 50, 0.4f));
  return canvas.ToImage(std::move(name));
}

engine::ImageData BoardBacking(int pixels, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  const Shape backing = RoundedRect({0, 0, 100, 100}, 4);
  canvas.Fill(backing, kWallColour);
  canvas.Fill(Outline(Inflated(backing, -0.6f), 1.2f), kWallLip);
  return canvas.ToImage(std::move(name));
}

engine::ImageData FocusRing(int pixels, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  const Shape ring = Outline(RoundedRect({5, 5, kDesign - 5, kDesign - 5}, 16), 7);
  canvas.Shadow(ring, {}, 4, Rgb(255, 255, 255, 0.6f));
  canvas.Fill(ring, engine::Color::White());
  return canvas.ToImage(std::move(name));
}

engine::ImageData TeleportPad(int pixels, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  canvas.Shadow(Ring(kCentre, 33, 9), {}, 5, Rgb(90, 220, 255, 0.9f));
  canvas.Fill(Circle(kCentre, 31),
              RadialGradient(kCentre, 31, Rgb(170, 120, 255, 0.15f), Rgb(110, 80, 230, 0.6f)));
  canvas.Fill(Ring(kCentre, 33, 8),
              LinearGradient({0, 17}, Rgb(200, 250, 255), {0, 83}, Rgb(120, 100, 240)));
  for (int arm = 0; arm < 3; ++arm) {
    canvas.Fill(Arc(kCentre, 19, 40.0f + arm * 120.0f, 70, 4), Rgb(230, 250, 255, 0.85f));
  }
  canvas.Shadow(Circle(kCentre, 6), {}, 3, Rgb(255, 255, 255, 0.9f));
  return canvas.ToImage(std::move(name));
}

}  // namespace glisse::art
