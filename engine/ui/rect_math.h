#pragma once
// Small helpers over the engine's Rect (declared with sprites) for UI layout and clipping.
#include <algorithm>
#include <glm/vec2.hpp>

#include "engine/render/sprite.h"

namespace engine {

inline glm::vec2 RectMin(const Rect& r) { return {r.x, r.y}; }
inline glm::vec2 RectMax(const Rect& r) { return {r.x + r.width, r.y + r.height}; }
inline glm::vec2 RectSize(const Rect& r) { return {r.width, r.height}; }
inline Rect RectFromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
/// The common part; zero-sized when the two do not overlap.
inline Rect IntersectRects(const Rect& a, const Rect& b) {
  const glm::vec2 lo{std::max(a.x, b.x), std::max(a.y, b.y)};
  const glm::vec2 hi{std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax())};
  if (hi.x <= lo.x || hi.y <= lo.y) return {lo.x, lo.y, 0, 0};
  return RectFromMinMax(lo, hi);
}

}  // namespace engine
