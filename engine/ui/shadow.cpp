/*
 * Doubles a triangle stream so that each vertex is present once as a shifted, recoloured shadow
 * and once unchanged. ModifyMesh takes the stream out of the vertex helper, passes it through
 * ApplyShadow and puts the longer stream back in place of the old one.
 */
#include "engine/ui/shadow.h"

#include <algorithm>

namespace engine {

void Shadow::SetEffectColor(const Color& c) {
  effectColor_ = c;
  Dirty();
}

void Shadow::SetEffectDistance(glm::vec2 d) {
  effectDistance_ = d;
  Dirty();
}

void Shadow::SetUseGraphicAlpha(bool on) {
  useGraphicAlpha_ = on;
  Dirty();
}

void Shadow::ApplyShadowZeroAlloc(std::vector<UIVertex>& verts, const Color& color, int start, int end, float x,
                                  float y) const {
  const Color32 c = Color32::From(color);
  for (int i = start; i < end; ++i) {
    // Copied by value because push_back may move the vector's storage. Slot i becomes the shadow,
    // so shadows precede the originals: with 6 vertices, 0 to 5 are shadow and 6 to 11 the
    // originals.
    UIVertex v = verts[static_cast<size_t>(i)];
    verts.push_back(v);
    v.position.x += x;
    v.position.y += y;
    Color32 shadowColor = c;
    // Both alphas run from 0 to 255, so 128 times 128 gives 64.
    if (useGraphicAlpha_) shadowColor.a = static_cast<uint8_t>(c.a * v.color.a / 255);
    v.color = shadowColor;
    verts[static_cast<size_t>(i)] = v;
  }
}

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, const Color& color, int start, int end, float x, float y) const {
  verts.reserve(verts.size() + static_cast<size_t>(std::max(0, end - start)));
  ApplyShadowZeroAlloc(verts, color, start, end, x, y);
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  vh.GetUIVertexStream(stream_);
  ApplyShadow(stream_, effectColor_, 0, static_cast<int>(stream_.size()), effectDistance_.x, effectDistance_.y);
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream_);
}

}  // namespace engine
