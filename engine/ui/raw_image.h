#pragma once
// Draws a texture (or the part given by uvRect, in texture coordinates with v up) in its rect.
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_math.h"

namespace engine {

class RawImage : public MaskableGraphic {
 public:
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture);
  const Rect& uvRect() const { return uvRect_; }
  void SetUvRect(const Rect& uv);

  std::shared_ptr<Texture> mainTexture() const override { return texture_; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
