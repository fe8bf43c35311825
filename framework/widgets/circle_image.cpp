/*
 * Builds the disc or ring by hand: rim points are placed one segment apart, neighbours are joined
 * by triangles, and a last piece closes the shape only for a full turn. Positions are relative to
 * the pivot.
 */
#include "framework/widgets/circle_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/rect_transform.h"
#include "framework/widgets/uv_scope.h"

void CircleImage::OnPopulateMesh(engine::VertexHelper& vh) {
  if (!clip) {
    Image::OnPopulateMesh(vh);
    return;
  }
  vh.Clear();
  const engine::RectTransform* rt = rectTransform();
  if (!rt) return;
  const float width = rt->rect().width, height = rt->rect().height;
  const int segments = std::max(1, segements);
  // Truncates: a share of 0.5 with 40 segments gives 20 rim points, which span 19 segments.
  const int count = static_cast<int>(fillPercent * static_cast<float>(segments));
  if (count < 1 || width <= 0 || height <= 0) return;
  const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
  const glm::vec4 uv = UvScope::OuterUv(sprite().get());
  const engine::Color32 colour = engine::Color32::From(color());
  auto add = [&](float x, float y) {
    // Local x 0 samples the middle of the sprite's rectangle, and x of width / 2 its right edge.
    const glm::vec2 texel((uv.x + uv.z) / 2 + (uv.z - uv.x) / width * x, (uv.y + uv.w) / 2 + (uv.w - uv.y) / height * y);
    vh.AddVert({x, y, 0}, colour, texel);
  };
  auto angle = [step](int k) { return step * static_cast<float>(k); };
  const float radius = width * rt->pivot().x;
  const bool whole = fillPercent == 1;
  if (fill) {
    add(0, 0);
    for (int k = 0; k < count; ++k) add(radius * std::cos(angle(k)), radius * std::sin(angle(k)));
    // Vertex 0 is the centre, so the rim points run from 1 to count.
    for (int k = 1; k < count; ++k) vh.AddTriangle(k, 0, k + 1);
    if (whole) vh.AddTriangle(count, 0, 1);
    return;
  }
  const float inner = radius - thickness;
  for (int k = 0; k < count; ++k) {
    const float c = std::cos(angle(k)), s = std::sin(angle(k));
    add(inner * c, inner * s);
    add(radius * c, radius * s);
  }
  // Step k owns inner vertex 2k and outer vertex 2k + 1.
  for (int k = 0; k + 1 < count; ++k) {
    vh.AddTriangle(2 * k + 1, 2 * k, 2 * k + 3);
    vh.AddTriangle(2 * k, 2 * k + 2, 2 * k + 3);
  }
  if (whole) {
    vh.AddTriangle(2 * count - 1, 2 * count - 2, 1);
    vh.AddTriangle(2 * count - 2, 0, 1);
  }
}
