/*
 * Rebuilds the label's triangle stream in one list: it starts with the glyphs alone, five passes
 * each append another n vertices, and the result replaces what the helper held. A disabled
 * component leaves the mesh as it was.
 */
#include "framework/widgets/outline_and_shadow.h"

#include <vector>

#include "framework/core/pooling.h"

void OutlineAndShadow::SetColor(const engine::Color& outline, std::optional<engine::Color> shadow) {
  outlineColor = outline;
  shadowColor = shadow.value_or(outline);
  Dirty();
}

void OutlineAndShadow::ModifyMesh(engine::VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  std::vector<engine::UIVertex>* verts = Pooling::ListPool<engine::UIVertex>::Get();
  vh.GetUIVertexStream(*verts);
  const int n = static_cast<int>(verts->size());
  verts->reserve(static_cast<size_t>(n) * 6);
  // Each copy turns the latest glyphs into itself and appends them again, so they stay on top.
  ApplyShadowZeroAlloc(*verts, shadowColor, 0, n, shadowDistance.x, shadowDistance.y);
  const glm::vec2 d = outlineDistance;
  const glm::vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  // Pass i recolours the block that the pass before it appended. With n = 6 the shadow takes 0-6,
  // the outlines 6-12, 12-18, 18-24 and 24-30, and the glyphs end at 30-36.
  for (int i = 0; i < 4; ++i) ApplyShadowZeroAlloc(*verts, outlineColor, (i + 1) * n, (i + 2) * n, offsets[i].x, offsets[i].y);
  vh.Clear();
  vh.AddUIVertexTriangleStream(*verts);
  Pooling::ListPool<engine::UIVertex>::Release(verts);
}
