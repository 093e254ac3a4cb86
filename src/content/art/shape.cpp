/*
 * Builds shapes as a bounding box paired with a closure that returns the signed distance from a
 * point to the edge. Primitives compute that distance directly, while the combining functions take
 * shapes by value, move their closures into a new one and derive a new box. A nested shape is
 * therefore a tree of calls, evaluated afresh for each point asked about. After a combination the
 * sign still tells inside from outside, but the size of the value may fall short of the true
 * distance. Angles are in degrees, counter-clockwise on screen, which is why sines are negated
 * against the downward y axis.
 */
#include "content/art/shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace glisse::art {

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

float SegmentDistance(Point p, Point a, Point b) {
  const float ex = b.x - a.x, ey = b.y - a.y;
  const float wx = p.x - a.x, wy = p.y - a.y;
  const float lengthSquared = ex * ex + ey * ey;
  // t is the nearest position along the segment, clamped so that points past an end measure to
  // that end, which gives strokes their round caps. A segment of zero length measures to `a` and
  // avoids dividing by zero.
  const float t =
      lengthSquared > 0 ? std::clamp((wx * ex + wy * ey) / lengthSquared, 0.0f, 1.0f) : 0;
  return Length(wx - ex * t, wy - ey * t);
}

// Where a point at `degrees` on the circle lies (counter-clockwise on screen).
Point OnCircle(Point centre, float radius, float degrees) {
  const float a = degrees * kRadiansPerDegree;
  return {centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)};
}

Bounds Enclosing(Bounds a, Bounds b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

Shape RoundedRect(Bounds box, float radius) {
  const float cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
  const float hx = (box.right - box.left) / 2, hy = (box.bottom - box.top) / 2;
  // A radius above half the shorter side would push the corner centres past each other, so it
  // stops there and that side becomes a half circle.
  radius = std::min({radius, hx, hy});
  return {box, [=](Point p) {
            // qx and qy are measured from the corner centres. For a box 0..10 square with radius
            // 2, the middle gives q = (-3, -3) and distance -5, while the corner (10, 10) gives q
            // = (2, 2) and 2.83 - 2 = 0.83, just outside the rounding.
            const float qx = std::abs(p.x - cx) - hx + radius;
            const float qy = std::abs(p.y - cy) - hy + radius;
            return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                   std::min(std::max(qx, qy), 0.0f) - radius;
          }};
}

Shape Circle(Point centre, float radius) {
  return {{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius},
          [=](Point p) { return Length(p.x - centre.x, p.y - centre.y) - radius; }};
}

Shape Ellipse(Point centre, float radiusX, float radiusY) {
  // Scaled circle distance: exact on the axes, close enough elsewhere for smooth edges.
  const float smaller = std::min(radiusX, radiusY);
  return {{centre.x - radiusX, centre.y - radiusY, centre.x + radiusX, centre.y + radiusY},
          [=](Point p) {
            // k is 1 on the outline, so the zero line is exact; scaling by the smaller radius
            // keeps the result from exceeding the true distance.
            const float k = Length((p.x - centre.x) / radiusX, (p.y - centre.y) / radiusY);
            return (k - 1) * smaller;
          }};
}

Shape Ring(Point centre, float radius, float width) {
  const float outer = radius + width / 2;
  return {{centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer}, [=](Point p) {
            return std::abs(Length(p.x - centre.x, p.y - centre.y) - radius) - width / 2;
          }};
}

Shape Polygon(std::vector<Point> points) {
  // Seeds the box from the first point, so the list must not be empty.
  Bounds box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point& q : points)
    box = Enclosing(box, {q.x, q.y, q.x, q.y});
  return {
      box, [points = std::move(points)](Point p) {
        float nearest = 1e30f;
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is included.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
          const Point a = points[i], b = points[j];
          nearest = std::min(nearest, SegmentDistance(p, a, b));
          // Counts edges crossed by a ray going right from p; an odd count means inside. Treating
          // one end of each edge as open counts a shared corner once, and the first test also
          // rules out level edges before the division by b.y - a.y.
          if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
          }
        }
        return inside ? -nearest : nearest;
      }};
}

Shape Segment(Point a, Point b, float width) {
  const Bounds box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return {box.Grown(width / 2), [=](Point p) { return SegmentDistance(p, a, b) - width / 2; }};
}

Shape Arc(Point centre, float radius, float fromDegrees, float sweepDegrees, float width) {
  const Point start = OnCircle(centre, radius, fromDegrees);
  const Point end = OnCircle(centre, radius, fromDegrees + sweepDegrees);
  return {Circle(centre, radius + width / 2).bounds, [=](Point p) {
            const float dx = p.x - centre.x, dy = centre.y - p.y;
            float along = std::atan2(dy, dx) / kRadiansPerDegree - fromDegrees;
            // Brings the angle past the start into 0..360; the inner fmod can be negative, hence
            // the added turn. With a start of -50 and a sweep of 100, a point straight right gives
            // 50 and lies on the stroke, while one straight left gives 230 and measures to the
            // nearer end cap.
            along = std::fmod(std::fmod(along, 360.0f) + 360.0f, 360.0f);
            if (along <= sweepDegrees) return std::abs(Length(dx, dy) - radius) - width / 2;
            return std::min(Length(p.x - start.x, p.y - start.y),
                            Length(p.x - end.x, p.y - end.y)) -
                   width / 2;
          }};
}

Shape Star(Point centre, float outerRadius, float innerRadius, int points) {
  std::vector<Point> corners;
  for (int i = 0; i < points * 2; ++i) {
    const float radius = i % 2 == 0 ? outerRadius : innerRadius;
    // Tips and notches alternate in equal steps from straight up: five points give ten corners 36
    // degrees apart.
    corners.push_back(OnCircle(centre, radius, 90.0f + 180.0f * static_cast<float>(i) / points));
  }
  return Polygon(std::move(corners));
}

Shape Union(Shape a, Shape b) {
  return {Enclosing(a.bounds, b.bounds), [a = std::move(a.distance), b = std::move(b.distance)](
                                             Point p) { return std::min(a(p), b(p)); }};
}

Shape Subtract(Shape from, Shape cut) {
  // Cutting can only remove area, so the first shape's box still holds.
  return {from.bounds, [a = std::move(from.distance), b = std::move(cut.distance)](Point p) {
            return std::max(a(p), -b(p));
          }};
}

Shape Intersect(Shape a, Shape b) {
  // When the boxes do not overlap, left ends up beyond right or top beyond bottom.
  const Bounds box{std::max(a.bounds.left, b.bounds.left), std::max(a.bounds.top, b.bounds.top),
                   std::min(a.bounds.right, b.bounds.right),
                   std::min(a.bounds.bottom, b.bounds.bottom)};
  return {box, [a = std::move(a.distance), b = std::move(b.distance)](Point p) {
            return std::max(a(p), b(p));
          }};
}

Shape Outline(Shape shape, float width) {
  return {shape.bounds.Grown(width / 2),
          [d = std::move(shape.distance), width](Point p) { return std::abs(d(p)) - width / 2; }};
}

Shape Inflated(Shape shape, float by) {
  // A negative `by` shrinks both the shape and its box.
  return {shape.bounds.Grown(by),
          [d = std::move(shape.distance), by](Point p) { return d(p) - by; }};
}

Shape Polyline(const std::vector<Point>& points, float width) {
  // Needs at least two points. Neighbouring segments share an end, and their round caps form the
  // joint.
  Shape line = Segment(points[0], points[1], width);
  for (std::size_t i = 2; i < points.size(); ++i) {
    line = Union(std::move(line), Segment(points[i - 1], points[i], width));
  }
  return line;
}

Shape Moved(Shape shape, Point by) {
  return {shape.bounds.Moved(by), [d = std::move(shape.distance), by](Point p) {
            return d({p.x - by.x, p.y - by.y});
          }};
}

Shape Turned(Shape shape, Point pivot, float degrees) {
  // Bounds of the turned shape: the turned corners of the original bounds.
  const Bounds b = shape.bounds;
  const float c = std::cos(degrees * kRadiansPerDegree), s = std::sin(degrees * kRadiansPerDegree);
  // Passing s turns a point counter-clockwise and passing -s turns it back. The box needs the
  // forward turn, while the distance turns the query point back into the unturned shape.
  auto turn = [=](Point p, float sine) {
    const float dx = p.x - pivot.x, dy = p.y - pivot.y;
    return Point{pivot.x + dx * c + dy * sine, pivot.y - dx * sine + dy * c};
  };
  Bounds box{1e30f, 1e30f, -1e30f, -1e30f};
  for (Point corner : {Point{b.left, b.top}, Point{b.right, b.top}, Point{b.left, b.bottom},
                       Point{b.right, b.bottom}}) {
    const Point q = turn(corner, s);
    box = Enclosing(box, {q.x, q.y, q.x, q.y});
  }
  return {box, [d = std::move(shape.distance), turn, s](Point p) { return d(turn(p, -s)); }};
}

}  // namespace glisse::art
