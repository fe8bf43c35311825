/*
 * Draws one textured rectangle by pairing the corners of the layout rect with those of the uv
 * rect; the setters mark the vertices dirty only when the value really changes.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
  if (texture == texture_) return;
  texture_ = std::move(texture);
  SetVerticesDirty();
}

void RawImage::SetUvRect(const Rect& uv) {
  if (uv == uvRect_) return;
  uvRect_ = uv;
  SetVerticesDirty();
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect r = rt->rect();
  vh.AddRect(RectMin(r), RectMax(r), RectMin(uvRect_), RectMax(uvRect_), Color32::From(color()));
}

}  // namespace engine
