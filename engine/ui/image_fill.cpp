/*
 * Cuts a rectangle down to the fraction that a fill covers. Horizontal and vertical fills need one
 * smaller rectangle. Radial fills are first turned into a centre, a start angle and a range, then
 * into an interval of angles that is cut into pieces of at most 90 degrees. Each piece is the
 * rectangle clipped by two half planes through the centre, which leaves a convex polygon.
 */
#include "engine/ui/image_fill.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

glm::vec2 Direction(float degrees) {
  const float r = glm::radians(degrees);
  return {std::cos(r), std::sin(r)};
}

/// Keeps the part of a convex polygon where dot(normal, p - through) >= 0.
Polygon2 ClipHalfPlane(const Polygon2& poly, glm::vec2 through, glm::vec2 normal) {
  Polygon2 out;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 a = poly[i], b = poly[(i + 1) % n];
    const float da = glm::dot(normal, a - through), db = glm::dot(normal, b - through);
    if (da >= 0) out.push_back(a);
    // Adds the crossing point where an edge changes sides: distances of 3 and -1 put it 0.75 of
    // the way from a to b. Since the sides differ, the divisor can't be zero. A corner exactly on
    // the line may be added twice.
    if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

/// The sweep of a radial fill: its centre, the angle it starts from and its whole range.
struct Sweep {
  glm::vec2 centre;
  float start;  // degrees, counter-clockwise from +x
  float range;
};

Sweep RadialSweep(const Rect& r, Image::FillMethod method, int origin, bool clockwise) {
  const glm::vec2 lo = RectMin(r), hi = RectMax(r), mid = r.center();
  if (method == Image::FillMethod::Radial90) {
    // Angles pointing from each corner into the rect. The sweep starts 45 degrees to one side:
    // from bottom-left, clockwise starts at 90 (straight up) and runs down to 0.
    static const float kInward[] = {45, -45, -135, 135};
    const glm::vec2 corners[] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
    const int o = std::clamp(origin, 0, 3);
    return {corners[o], kInward[o] + (clockwise ? 45.f : -45.f), 90};
  }
  if (method == Image::FillMethod::Radial180) {
    static const float kInward[] = {90, 0, -90, 180};
    const glm::vec2 edges[] = {{mid.x, lo.y}, {lo.x, mid.y}, {mid.x, hi.y}, {hi.x, mid.y}};
    const int o = std::clamp(origin, 0, 3);
    return {edges[o], kInward[o] + (clockwise ? 90.f : -90.f), 180};
  }
  // A full turn starts at the origin's side itself, so the start angle is the same in both
  // directions.
  static const float kTowardsOrigin[] = {-90, 0, 90, 180};
  return {mid, kTowardsOrigin[std::clamp(origin, 0, 3)], 360};
}

}  // namespace

std::vector<Polygon2> FilledPolygons(const Rect& r, Image::FillMethod method, int origin, float amount, bool clockwise) {
  amount = std::clamp(amount, 0.f, 1.f);
  std::vector<Polygon2> polygons;
  if (amount <= 0 || r.width <= 0 || r.height <= 0) return polygons;
  const glm::vec2 lo = RectMin(r), hi = RectMax(r);
  if (method == Image::FillMethod::Horizontal || method == Image::FillMethod::Vertical) {
    const int axis = method == Image::FillMethod::Horizontal ? 0 : 1;
    glm::vec2 a = lo, b = hi;
    const float length = (hi[axis] - lo[axis]) * amount;
    // Any origin other than 1 fills from the low side.
    if (origin == 1) a[axis] = hi[axis] - length;
    else b[axis] = lo[axis] + length;
    polygons.push_back({a, {a.x, b.y}, b, {b.x, a.y}});
    return polygons;
  }
  const Polygon2 whole{lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
  const Sweep sweep = RadialSweep(r, method, origin, clockwise);
  const float swept = amount * sweep.range;
  // The swept interval as counter-clockwise angles [from, to].
  const float from = clockwise ? sweep.start - swept : sweep.start;
  const float to = clockwise ? sweep.start : sweep.start + swept;
  // Two half planes enclose a wedge only below 180 degrees, hence the quarter steps. Three
  // quarters clockwise from the bottom covers -360 to -90 in three pieces. The small margin avoids
  // a sliver caused by rounding.
  for (float a = from; a < to - 1e-4f; a += 90) {
    const float b = std::min(a + 90, to);
    const glm::vec2 da = Direction(a), db = Direction(b);
    // The first normal keeps what lies counter-clockwise of the starting ray, the second what lies
    // clockwise of the ending ray.
    Polygon2 part = ClipHalfPlane(whole, sweep.centre, {-da.y, da.x});
    part = ClipHalfPlane(part, sweep.centre, {db.y, -db.x});
    if (part.size() >= 3) polygons.push_back(std::move(part));
  }
  return polygons;
}

}  // namespace engine
