/*
 * Paints the coloured item icons on a 128-unit square, each from back to front, so later shapes
 * hide the parts of earlier ones that should lie behind them. Badge gives the main bodies their
 * common look of shadow, gradient and edge, and Sheen or Twinkle adds light on top. The order of
 * calls in each icon is therefore part of the drawing: moving one changes what overlaps what. The
 * remove-ads icon also needs letters drawn beforehand, at the height given by NoAdsGlyphHeight.
 */
#include <cmath>

#include "content/art/canvas.h"
#include "content/art/icons.h"
#include "content/art/text_print.h"

namespace glisse::art {

namespace {

constexpr float kDesign = 128;
const engine::Color kDropShadow = Rgb(30, 20, 10, 0.35f);

// A shape in a top-to-bottom gradient with a darker outline and a soft shadow below.
void Badge(Canvas& canvas, const Shape& shape, engine::Color top, engine::Color bottom,
           engine::Color edge, float edgeWidth = 3) {
  // The gradient runs over the shape's own bounds, so the full range from `top` to `bottom` shows
  // whatever the shape's size or place.
  const Bounds& b = shape.bounds;
  canvas.Shadow(shape, {0, 3}, 3, kDropShadow);
  canvas.Fill(shape, LinearGradient({0, b.top}, top, {0, b.bottom}, bottom));
  // The intersection keeps the edge within half its width outside the shape: the coin, radius 50
  // with an edge of 4, ends at 52.
  canvas.Fill(Intersect(Outline(shape, edgeWidth), Inflated(shape, edgeWidth / 2)), edge);
}

// A gentle highlight over the upper part of `shape`.
void Sheen(Canvas& canvas, const Shape& shape, Point centre, float rx, float ry) {
  // The inset of 4 units keeps the highlight off the rim, where Badge has drawn the darker edge.
  canvas.Fill(Intersect(Inflated(shape, -4), Ellipse(centre, rx, ry)), engine::Color::White(),
              0.35f);
}

void Twinkle(Canvas& canvas, Point at, float radius) {
  const Shape star = Star(at, radius, radius * 0.25f, 4);
  canvas.Shadow(star, {}, radius * 0.3f, Rgb(255, 230, 140, 0.9f));
  canvas.Fill(star, Rgb(255, 255, 240));
}

// Shared by the open and the closed chest, so the body keeps its place when one picture replaces
// the other.
Shape ChestBody() {
  return RoundedRect({16, 60, 112, 112}, 8);
}

// The bands run from `top` to 112, the bottom of ChestBody, and lie 24 units either side of the
// middle at 64. Call it after the wood is painted, or the wood covers them.
void ChestBands(Canvas& canvas, float top) {
  const engine::Color gold = Rgb(250, 200, 70);
  canvas.Fill(RoundedRect({28, top, 40, 112}, 2), gold);
  canvas.Fill(RoundedRect({88, top, 100, 112}, 2), gold);
}

}  // namespace

int NoAdsGlyphHeight(int pixels) {
  // Rounded to the nearest pixel: a 128-pixel icon gives 53.76, so 54.
  return static_cast<int>(std::lround(pixels * 0.42f));
}

engine::ImageData CoinIcon(int pixels, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  const Shape coin = Circle({64, 64}, 50);
  Badge(canvas, coin, Rgb(255, 224, 96), Rgb(240, 168, 34), Rgb(196, 128, 18), 4);
  canvas.Fill(Ring({64, 64}, 37, 3), Rgb(214, 148, 28));
  const Shape star = Star({64, 66}, 24, 11, 5);
  // The pale copy lies 1.5 units lower and goes first; the darker star then leaves only a thin
  // light line below its edges, which makes it look stamped into the coin.
  canvas.Fill(Moved(star, {0, 1.5f}), Rgb(255, 246, 200));
  canvas.Fill(star, Rgb(224, 158, 30));
  Sheen(canvas, coin, {50, 36}, 30, 16);
  return canvas.ToImage(std::move(name));
}

engine::ImageData StarIcon(int pixels, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  // Sheen later insets by the same 4 units added here, so its highlight stays within the star as
  // it was before growing.
  const Shape star = Inflated(Star({64, 68}, 52, 23, 5), 4);
  Badge(canvas, star, Rgb(255, 232, 100), Rgb(246, 170, 30), Rgb(206, 126, 20), 4);
  Sheen(canvas, star, {56, 44}, 26, 14);
  return canvas.ToImage(std::move(name));
}

engine::ImageData BombIcon(int pixels, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  // The fuse goes first so that the cap covers its lower end; the body in turn covers the inner
  // part of the cap, and the spark sits on the fuse's far end near {104, 20}.
  canvas.Fill(Polyline({{84, 40}, {92, 26}, {104, 20}}, 5), Rgb(150, 110, 70));
  const Shape cap = Turned(RoundedRect({72, 32, 94, 50}, 4), {83, 41}, -45);
  canvas.Fill(cap, LinearGradient({0, 30}, Rgb(120, 128, 150), {0, 52}, Rgb(60, 66, 84)));
  const Shape body = Circle({58, 74}, 40);
  canvas.Shadow(body, {0, 3}, 3, kDropShadow);
  // The gradient's centre is up and left of the body's, so the ball looks lit from that side, in
  // line with the white spot at {44, 58}.
  canvas.Fill(body, RadialGradient({46, 60}, 56, Rgb(100, 108, 134), Rgb(26, 30, 44)));
  canvas.Fill(Ellipse({44, 58}, 12, 8), engine::Color::White(), 0.45f);
  const Shape spark = Star({106, 18}, 15, 5, 8);
  canvas.Shadow(spark, {}, 4, Rgb(255, 180, 60, 0.9f));
  canvas.Fill(spark, Rgb(255, 210, 80));
  canvas.Fill(Circle({106, 18}, 4), Rgb(255, 255, 230));
  return canvas.ToImage(std::move(name));
}

engine::ImageData LightningIcon(int pixels, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  // With 2 units of growth and 2 of outer edge the lowest tip at 118 reaches 122, leaving room for
  // the shadow inside the 128 units.
  const Shape bolt = Inflated(
      Polygon({{78, 10}, {30, 72}, {60, 72}, {48, 118}, {100, 52}, {70, 52}, {86, 10}}), 2);
  Badge(canvas, bolt, Rgb(255, 244, 130), Rgb(255, 176, 40), Rgb(220, 120, 20), 4);
  return canvas.ToImage(std::move(name));
}

engine::ImageData GiftIcon(int pixels, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  const engine::Color ribbon = Rgb(255, 214, 90), ribbonEdge = Rgb(214, 160, 40);
  for (float side : {-1.0f, 1.0f}) {
    // `side` mirrors both the position and the turn: the loops sit at x = 47 and 81 and tilt by 25
    // and -25 degrees about the same point, so the bow stays symmetrical.
    const Shape loop = Turned(Ellipse({64 + side * 17, 36}, 18, 10), {64, 44}, side * -25);
    canvas.Fill(loop, ribbon);
    canvas.Fill(Outline(loop, 3), ribbonEdge);
  }
  Badge(canvas, RoundedRect({22, 58, 106, 112}, 8), Rgb(240, 96, 96), Rgb(200, 60, 70),
        Rgb(160, 40, 50));
  // Painted after the box, which it overlaps from 58 to 64, so the lid sits over the box's top
  // edge and the feet of the loops.
  Badge(canvas, RoundedRect({14, 42, 114, 64}, 6), Rgb(250, 120, 116), Rgb(220, 76, 80),
        Rgb(160, 40, 50));
  canvas.Fill(RoundedRect({55, 42, 73, 112}, 1), ribbon);
  canvas.Fill(Circle({64, 42}, 8), ribbonEdge);
  return canvas.ToImage(std::move(name));
}

engine::ImageData ClockIcon(int pixels, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  constexpr Point kCentre{64, 66};
  Badge(canvas, Circle(kCentre, 50), Rgb(110, 176, 240), Rgb(60, 120, 210), Rgb(40, 90, 170));
  canvas.Fill(Circle(kCentre, 40),
              LinearGradient({0, 26}, Rgb(255, 255, 255), {0, 106}, Rgb(226, 234, 246)));
  const engine::Color ink = Rgb(50, 60, 84);
  // The ticks lie 34 units from the centre, straight up, right, down and left, inside the dial's
  // radius of 40.
  for (Point tick : {Point{64, 32}, Point{98, 66}, Point{64, 100}, Point{30, 66}}) {
    canvas.Fill(Circle(tick, 3.5f), ink);
  }
  canvas.Fill(Segment(kCentre, {64, 40}, 7), ink);
  // This hand is about 21.5 units long against 26 for the upright one, so it reads as the hour
  // hand; the red hub then covers where they meet.
  canvas.Fill(Segment(kCentre, {84, 74}, 7), ink);
  canvas.Fill(Circle(kCentre, 6), Rgb(236, 94, 94));
  return canvas.ToImage(std::move(name));
}

engine::ImageData ChestIcon(int pixels, bool open, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  const engine::Color woodTop = Rgb(184, 112, 56), woodBottom = Rgb(124, 68, 32);
  const engine::Color woodEdge = Rgb(90, 48, 22), gold = Rgb(250, 200, 70);
  if (open) {
    // The lid stands open behind the body, its inside in shade, and gold shines out.
    Badge(canvas, Inflated(Polygon({{22, 8}, {106, 8}, {114, 48}, {14, 48}}), 3), woodTop,
          woodBottom, woodEdge);
    canvas.Fill(Polygon({{28, 16}, {100, 16}, {106, 46}, {22, 46}}), Rgb(96, 52, 24));
    canvas.Shadow(Ellipse({64, 58}, 46, 14), {}, 8, Rgb(255, 220, 110, 0.95f));
    // The two lower coins come last and so lie in front of the other three.
    for (Point coin : {Point{42, 56}, Point{62, 52}, Point{84, 56}, Point{52, 60}, Point{74, 60}}) {
      canvas.Fill(Circle(coin, 10), RadialGradient({coin.x - 3, coin.y - 3}, 12, Rgb(255, 238, 140),
                                                   Rgb(236, 168, 34)));
      canvas.Fill(Outline(Circle(coin, 10), 2), Rgb(200, 132, 20));
    }
    // The body goes over the coins, hiding their parts below its top at 60, so they seem to lie
    // inside the chest.
    Badge(canvas, ChestBody(), woodTop, woodBottom, woodEdge);
    ChestBands(canvas, 60);
    canvas.Fill(RoundedRect({14, 58, 114, 66}, 3), gold);
    Twinkle(canvas, {24, 36}, 9);
    Twinkle(canvas, {104, 30}, 7);
  } else {
    Badge(canvas, ChestBody(), woodTop, woodBottom, woodEdge);
    // The lid overlaps the body from 60 to 66, and the gold strap painted at 58 to 66 hides the
    // seam.
    Badge(canvas, RoundedRect({12, 26, 116, 66}, 16), woodTop, Lighter(woodTop, -0.15f), woodEdge);
    ChestBands(canvas, 26);
    canvas.Fill(RoundedRect({12, 58, 116, 66}, 3), gold);
    Badge(canvas, RoundedRect({52, 50, 76, 78}, 5), Rgb(255, 226, 110), Rgb(230, 170, 40),
          Rgb(170, 110, 20), 2);
    // The round hole and the slot below it are joined into one keyhole shape and filled once.
    canvas.Fill(Union(Circle({64, 61}, 4), Segment({64, 62}, {64, 70}, 4)), Rgb(90, 56, 20));
  }
  return canvas.ToImage(std::move(name));
}

engine::ImageData NoAdsIcon(int pixels, const engine::ImageData& letters, std::string name) {
  Canvas canvas = DesignCanvas(pixels, pixels, kDesign);
  const engine::Color red = Rgb(232, 72, 72);
  canvas.Shadow(Circle({64, 64}, 52), {0, 3}, 3, kDropShadow);
  canvas.Fill(Circle({64, 64}, 52), Rgb(255, 255, 255));
  TextStyle style;
  style.ink = Rgb(60, 64, 80);
  PrintText(canvas, letters, {64, 64}, style);
  // Painted after the letters so that the bar crosses them out. The bar's ends lie about 42.4
  // units from the centre, within the ring's band, and the union fills both as one shape without a
  // seam.
  canvas.Fill(Union(Ring({64, 64}, 45, 12), Segment({34, 94}, {94, 34}, 12)), red);
  return canvas.ToImage(std::move(name));
}

}  // namespace glisse::art
