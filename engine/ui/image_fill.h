#pragma once
// The part of a rectangle a filled image covers, as convex polygons. Radial fills sweep around a
// corner (90 degrees), the middle of an edge (180) or the centre (360), clockwise or not, from the
// origin; each polygon spans at most a quarter turn so it stays convex.
#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/rect_math.h"

namespace engine {

/// A convex polygon's corners in order.
using Polygon2 = std::vector<glm::vec2>;

std::vector<Polygon2> FilledPolygons(const Rect& rect, Image::FillMethod method, int origin, float amount, bool clockwise);

}  // namespace engine
