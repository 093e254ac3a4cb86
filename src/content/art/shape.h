// Filled regions described by their signed distance to the edge (negative inside), in the
// design units of a picture. Distances give smooth, exact edges at any pixel size.
#pragma once

#include <functional>
#include <vector>

namespace glisse::art {

struct Point {
  float x = 0, y = 0;  // design units, y grows downwards
};

struct Bounds {
  float left = 0, top = 0, right = 0, bottom = 0;
  Bounds Grown(float by) const { return {left - by, top - by, right + by, bottom + by}; }
  Bounds Moved(Point by) const { return {left + by.x, top + by.y, right + by.x, bottom + by.y}; }
};

struct Shape {
  Bounds bounds;  // everything inside the shape lies within
  std::function<float(Point)> distance;
};

Shape RoundedRect(Bounds box, float radius);
Shape Circle(Point centre, float radius);
Shape Ellipse(Point centre, float radiusX, float radiusY);
// A band `width` wide centred on the circle of `radius`.
Shape Ring(Point centre, float radius, float width);
// Any simple polygon, points in order (either winding).
Shape Polygon(std::vector<Point> points);
// A stroke with round ends from `a` to `b`.
Shape Segment(Point a, Point b, float width);
// A stroke with round ends along a circle, from `fromDegrees` counter-clockwise (as seen on
// screen, 0 pointing right) through `sweepDegrees`.
Shape Arc(Point centre, float radius, float fromDegrees, float sweepDegrees, float width);
// A star with `points` tips, the first pointing up.
Shape Star(Point centre, float outerRadius, float innerRadius, int points);

Shape Union(Shape a, Shape b);
Shape Subtract(Shape from, Shape cut);
Shape Intersect(Shape a, Shape b);
// The band `width` wide along the edge of `shape`.
Shape Outline(Shape shape, float width);
// The shape grown by `by` all round, its corners rounded.
Shape Inflated(Shape shape, float by);
Shape Moved(Shape shape, Point by);
// Round-jointed strokes through `points` in order.
Shape Polyline(const std::vector<Point>& points, float width);
// Turned counter-clockwise on screen about `pivot`.
Shape Turned(Shape shape, Point pivot, float degrees);

}  // namespace glisse::art
