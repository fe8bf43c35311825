#pragma once
// Draws a copy of the graphic's triangles behind it, moved by effectDistance and in effectColor
// (its alpha times each vertex's alpha when useGraphicAlpha).
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/color.h"
#include "engine/ui/base_mesh_effect.h"

namespace engine {

class Shadow : public BaseMeshEffect {
 public:
  const Color& effectColor() const { return effectColor_; }
  void SetEffectColor(const Color& c);
  glm::vec2 effectDistance() const { return effectDistance_; }
  void SetEffectDistance(glm::vec2 d);
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool on);

  void ModifyMesh(VertexHelper& vh) override;

 protected:
  /// For every vertex in [start, end): appends an unchanged copy at the end of `verts` and turns
  /// the vertex itself into the shadow copy (moved by (x, y), in `color`).
  void ApplyShadowZeroAlloc(std::vector<UIVertex>& verts, const Color& color, int start, int end, float x, float y) const;
  /// The same over the whole range, reserving room first.
  void ApplyShadow(std::vector<UIVertex>& verts, const Color& color, int start, int end, float x, float y) const;

 private:
  Color effectColor_ = Color(0, 0, 0, 0.5f);
  glm::vec2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
  std::vector<UIVertex> stream_;
};

}  // namespace engine
