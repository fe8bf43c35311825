/*
 * Draws a polyline as a chain of quads, one for each segment, with width and colour blended from
 * start to end by distance travelled. Draw first reduces the positions to distinct world points,
 * then works out one sideways offset for each point. Neighbouring quads share the offset at their
 * common point, so joints leave no gap. Lengths and directions use x and y only.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/transform.h"

namespace engine {
namespace {

constexpr float kMiterLimit = 4;

glm::vec2 Perpendicular(glm::vec2 d) { return {-d.y, d.x}; }

}  // namespace

// A negative count empties the line.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[static_cast<size_t>(index)] : glm::vec3(0);
}

void LineRenderer::Draw(DrawList& list, const CameraView& view) {
  // Drop repeated points: they have no direction.
  std::vector<glm::vec3> points;
  const glm::mat4& toWorld = transform()->localToWorldMatrix();
  for (const glm::vec3& p : positions) {
    const glm::vec3 w = useWorldSpace ? p : glm::vec3(toWorld * glm::vec4(p, 1));
    // Compares x and y only, so a point that differs just in z is dropped too; normalising its
    // zero-length step below would give NaN.
    if (points.empty() || glm::vec2(w) != glm::vec2(points.back())) points.push_back(w);
  }
  if (points.size() < 2) return;
  std::vector<float> along(points.size(), 0);
  for (size_t i = 1; i < points.size(); ++i) {
    along[i] = along[i - 1] + glm::length(glm::vec2(points[i] - points[i - 1]));
  }
  // Each point's offset to the line's left edge: the miter of its two segments, capped.
  std::vector<glm::vec2> offsets(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    const glm::vec2 in = i > 0 ? glm::normalize(glm::vec2(points[i] - points[i - 1])) : glm::vec2(0);
    const glm::vec2 out = i + 1 < points.size() ? glm::normalize(glm::vec2(points[i + 1] - points[i])) : glm::vec2(0);
    // The first point has no incoming segment, so it takes its side from the outgoing one.
    const glm::vec2 side = Perpendicular(i == 0 ? out : in);
    glm::vec2 miter = side;
    // When the line doubles back, in and out cancel and their sum has no usable direction; the
    // plain side is kept.
    if (i > 0 && i + 1 < points.size() && glm::length(in + out) > 1e-4f) {
      miter = Perpendicular(glm::normalize(in + out));
      // Lengthens the miter so the edges stay parallel to both segments. For a right-angle turn
      // the dot product is 0.707 and the length becomes 1.414. The floor of 1/4 stops sharp
      // corners at 4 times the half width.
      miter /= std::max(glm::dot(miter, side), 1 / kMiterLimit);
    }
    const float t = along.back() > 0 ? along[i] / along.back() : 0;
    // Half the width goes to each side: from width 1 to 3, the midpoint is 2 wide and its offset
    // is 1 before mitering.
    offsets[i] = miter * ((startWidth + (endWidth - startWidth) * t) / 2);
  }
  DrawState state = StateFor(nullptr);
  const Color tint = Tint();
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    // The division is sound because at least two points with different x or y remain, so the total
    // length is above zero.
    const float t0 = along[i] / along.back(), t1 = along[i + 1] / along.back();
    const SDL_Color c0 = ToVertexColor(Color::Lerp(startColor, endColor, t0) * tint);
    const SDL_Color c1 = ToVertexColor(Color::Lerp(startColor, endColor, t1) * tint);
    const glm::vec3 l0 = points[i] + glm::vec3(offsets[i], 0), r0 = points[i] - glm::vec3(offsets[i], 0);
    const glm::vec3 l1 = points[i + 1] + glm::vec3(offsets[i + 1], 0), r1 = points[i + 1] - glm::vec3(offsets[i + 1], 0);
    // Left, right, right, left walks around the quad in order, as AddConvex requires. In the
    // texture, u runs across the line and v along its whole length.
    const Vertex quad[4] = {{view.ToScreen(l0), c0, {0, t0}}, {view.ToScreen(r0), c0, {1, t0}},
                            {view.ToScreen(r1), c1, {1, t1}}, {view.ToScreen(l1), c1, {0, t1}}};
    list.AddConvex(state, quad);
  }
}

}  // namespace engine
