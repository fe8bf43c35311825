/*
 * Hands a sprite's atlas rectangle to a material as a colour property; a null sprite yields zeros,
 * overwriting any earlier rectangle.
 */
#include "framework/widgets/uv_scope.h"

#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace UvScope {

glm::vec4 OuterUv(const engine::Sprite* sprite) { return sprite ? sprite->outerUv() : glm::vec4(0); }

void Apply(engine::Material& material, const engine::Sprite* sprite) {
  const glm::vec4 uv = OuterUv(sprite);
  material.SetColor("_uvScope", engine::Color(uv.x, uv.y, uv.z, uv.w));
}

}  // namespace UvScope
