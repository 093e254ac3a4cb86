/*
 * Draws the interface symbols as white icons with a soft shadow. SymbolShape maps a symbol to one
 * shape built from strokes, polygons and rounded boxes on a grid 128 units wide, and SymbolIcon
 * paints that shape at the requested pixel size. Parts of a symbol are joined with Union before
 * painting, so overlaps leave no seams and the whole icon casts one shadow.
 */
#include <cmath>

#include "content/art/canvas.h"
#include "content/art/icons.h"

namespace glisse::art {

namespace {

// Icons are designed 128 units wide.
constexpr float kDesign = 128;

// A triangle whose tip lies `length` ahead of `base` along `direction` (a unit vector).
Shape ArrowHead(Point base, Point direction, float length, float halfWidth) {
  // The direction turned a quarter, used to spread the base corners `halfWidth` to either side.
  // The inflation rounds the corners and carries the tip 1.5 units past `length`.
  const Point normal{-direction.y, direction.x};
  return Inflated(Polygon({{base.x + direction.x * length, base.y + direction.y * length},
                           {base.x + normal.x * halfWidth, base.y + normal.y * halfWidth},
                           {base.x - normal.x * halfWidth, base.y - normal.y * halfWidth}}),
                  1.5f);
}

// A narrow back part, x 24 to 42, opening into a cone that ends at x 64; both are even about y =
// 64, and the sound waves or cross go to the right.
Shape Speaker() {
  return Inflated(Polygon({{24, 50}, {42, 50}, {64, 30}, {64, 98}, {42, 78}, {24, 78}}), 3);
}

Shape Restart() {
  // A clockwise arrow round the centre with its gap at the top right.
  constexpr Point kCentre{64, 66};
  constexpr float kRadius = 34, kFrom = 20, kSweep = 300;
  const float endRadians = (kFrom + kSweep) * 3.14159265f / 180.0f;
  // The same point that Arc computes for the end of its sweep, so the head is attached to the
  // stroke.
  const Point end{kCentre.x + kRadius * std::cos(endRadians),
                  kCentre.y - kRadius * std::sin(endRadians)};
  // The tangent of the circle at that angle for y pointing down; sine and cosine make it a unit
  // vector, as ArrowHead requires.
  const Point clockwise{std::sin(endRadians), std::cos(endRadians)};
  return Union(Arc(kCentre, kRadius, kFrom, kSweep, 13), ArrowHead(end, clockwise, 18, 17));
}

Shape Shuffle() {
  Shape shape = Union(Polyline({{18, 42}, {42, 42}, {74, 86}, {90, 86}}, 11),
                      Polyline({{18, 86}, {42, 86}, {74, 42}, {90, 42}}, 11));
  // The heads start at x 88, two units before the strokes end, so the parts overlap.
  shape = Union(std::move(shape), ArrowHead({88, 86}, {1, 0}, 22, 16));
  return Union(std::move(shape), ArrowHead({88, 42}, {1, 0}, 22, 16));
}

Shape Undo() {
  // An arrow that turns back over the top, from the right to the left and down.
  constexpr Point kCentre{64, 74};
  constexpr float kRadius = 32;
  // Sweeping 180 degrees from the right gives the upper half circle. The head starts 4 units above
  // the stroke's left end at (32, 74) and points down to y 92, plus its rounding.
  return Union(Arc(kCentre, kRadius, 0, 180, 13),
               ArrowHead({kCentre.x - kRadius, kCentre.y - 4}, {0, 1}, 22, 18));
}

Shape LightBulb() {
  Shape glass =
      Union(Circle({64, 50}, 30), Inflated(Polygon({{46, 66}, {82, 66}, {76, 88}, {52, 88}}), 2));
  // Two bars below the glass form the socket, with gaps left between them.
  return Union(std::move(glass),
               Union(RoundedRect({50, 93, 78, 101}, 4), RoundedRect({55, 105, 73, 112}, 4)));
}

Shape SymbolShape(Symbol symbol) {
  switch (symbol) {
    case Symbol::kPlay:
      // The centre of mass lies at x (46 + 46 + 98) / 3 = 63.3, so the triangle looks centred
      // although its box sits to the right.
      return Inflated(Polygon({{46, 32}, {46, 96}, {98, 64}}), 5);
    case Symbol::kPause:
      return Union(RoundedRect({36, 30, 56, 98}, 6), RoundedRect({72, 30, 92, 98}, 6));
    case Symbol::kRestart:
      return Restart();
    case Symbol::kHome:
      // The door cut runs to y 110, past the wall's end at 104, so its lower rounded corners fall
      // outside and the opening reaches the bottom edge.
      return Subtract(Union(Inflated(Polygon({{64, 22}, {108, 62}, {20, 62}}), 4),
                            RoundedRect({34, 52, 94, 104}, 6)),
                      RoundedRect({55, 74, 73, 110}, 4));
    case Symbol::kMenu:
      // Bars 14 high with radius 7 have fully round ends.
      return Union(RoundedRect({28, 34, 100, 48}, 7),
                   Union(RoundedRect({28, 57, 100, 71}, 7), RoundedRect({28, 80, 100, 94}, 7)));
    case Symbol::kNext:
      return Polyline({{50, 28}, {86, 64}, {50, 100}}, 17);
    case Symbol::kPrevious:
      // Mirrors kNext about x = 64: 50 becomes 78 and 86 becomes 42.
      return Polyline({{78, 28}, {42, 64}, {78, 100}}, 17);
    case Symbol::kClose:
      return Union(Segment({38, 38}, {90, 90}, 16), Segment({90, 38}, {38, 90}, 16));
    case Symbol::kLock:
      // The keyhole is cut from the body before the shackle is added. The shackle's straight legs
      // reach y 62, below the body's top at 58, which joins the two.
      return Union(Subtract(RoundedRect({30, 58, 98, 110}, 11),
                            Union(Circle({64, 80}, 8), Segment({64, 82}, {64, 96}, 7))),
                   Union(Arc({64, 56}, 21, 0, 180, 11),
                         Union(Segment({43, 56}, {43, 62}, 11), Segment({85, 56}, {85, 62}, 11))));
    case Symbol::kSoundOn:
      return Union(Speaker(),
                   Union(Arc({66, 64}, 18, -50, 100, 8), Arc({66, 64}, 34, -50, 100, 8)));
    case Symbol::kSoundOff:
      return Union(Speaker(),
                   Union(Segment({80, 50}, {106, 78}, 9), Segment({106, 50}, {80, 78}, 9)));
    case Symbol::kShare:
      // The links run between disc centres, so their ends are hidden inside the discs.
      return Union(Union(Circle({90, 34}, 14), Union(Circle({38, 64}, 14), Circle({90, 94}, 14))),
                   Union(Segment({38, 64}, {90, 34}, 8), Segment({38, 64}, {90, 94}, 8)));
    case Symbol::kShuffle:
      return Shuffle();
    case Symbol::kUndo:
      return Undo();
    case Symbol::kHint:
      return LightBulb();
    case Symbol::kArrow:
      return Union(RoundedRect({18, 52, 78, 76}, 6), ArrowHead({72, 64}, {1, 0}, 40, 32));
    case Symbol::kCheck:
      return Polyline({{28, 66}, {54, 92}, {102, 38}}, 17);
  }
  // Reached for a value without a case; a circle of radius 0 has no inside.
  return Circle({64, 64}, 0);
}

}  // namespace

engine::ImageData SymbolIcon(Symbol symbol, int pixels, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  const Shape shape = SymbolShape(symbol);
  // The shadow goes first so that the white fill covers it.
  canvas.Shadow(shape, {0, 3}, 3, Rgb(20, 30, 60, 0.35f));
  canvas.Fill(shape, engine::Color::White());
  return canvas.ToImage(std::move(name));
}

}  // namespace glisse::art
