#pragma once
// Glyph g of a text mesh owns vertices 4g .. 4g+3 (top-left, top-right, bottom-right, bottom-left).
// Reading or moving a glyph the mesh does not hold (a cut-off line) reads zero and moves nothing.
#include <glm/vec3.hpp>

#include "engine/ui/vertex_helper.h"

inline glm::vec3 VertexPosition(const engine::VertexHelper& vh, int index) {
  engine::UIVertex v;
  vh.PopulateUIVertex(v, index);
  return v.position;
}

inline bool HasGlyph(const engine::VertexHelper& vh, int glyph) { return glyph >= 0 && 4 * glyph + 3 < vh.currentVertCount(); }

inline void MoveGlyph(engine::VertexHelper& vh, int glyph, float dx) {
  if (dx == 0 || !HasGlyph(vh, glyph)) return;
  engine::UIVertex v;
  for (int i = 4 * glyph; i < 4 * glyph + 4; ++i) {
    vh.PopulateUIVertex(v, i);
    v.position.x += dx;
    vh.SetUIVertex(v, i);
  }
}
